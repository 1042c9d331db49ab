// Writes index.d.ts of the npm package from the answer's schema the built engine gives: an
// interface for each object of the answer with its fields, the options from turnwise-calc's table.
//   node make_types.mjs PACKAGE_FOLDER
import { writeFileSync } from 'node:fs';
import { pathToFileURL } from 'node:url';
import { join } from 'node:path';

const folder = process.argv[2];
const { default: loadTurnwise } = await import(pathToFileURL(join(folder, 'index.js')).href);
const { schema, options } = await loadTurnwise();
const Kind = { number: 'number | null', count: 'number', flag: 'boolean', text: 'string | null' };
// at_frequency -> AtFrequency
const name = (part) => part.split('_').map((w) => w[0].toUpperCase() + w.slice(1)).join('');
const out = ['// Made from turnwise-calc\'s answer schema by make_types.mjs.', ''];
for (const part of schema.parts) {
  out.push(`/** ${part.about} */`, `export interface ${name(part.name)} {`);
  for (const f of schema.fields.filter((f) => f.part === part.name)) {
    out.push(`  /** ${f.about} */`, `  ${f.name}${f.command === 'both' ? '' : '?'}: ${Kind[f.kind]};`);
  }
  for (const child of schema.parts.filter((c) => c.parent === part.name)) {
    const type = child.list ? `${name(child.name)}[]` : child.nullable ? `${name(child.name)} | null` : name(child.name);
    out.push(`  ${child.key}${child.optional ? '?' : ''}: ${type};`);
  }
  out.push('}', '');
}
out.push('/** turnwise-calc\'s options, without their dashes (null, undefined or false: not given). */', 'export interface Options {');
for (const [key, o] of Object.entries(options)) {
  out.push(`  /** ${o.usage}: ${o.help.replaceAll('*/', '* /')} */`, `  ${key}?: ${o.value ? 'string | number | null' : 'boolean'};`);
}
out.push('}', '', 'export type Value = number | string;', '', 'export interface Turnwise {',
  '  /** Choice A: turnwise-calc inductance L D d W (d null under awg); throws RangeError where it refuses. */',
  '  inductance(L: Value, D: Value, d: Value | null, W: Value, options?: Options): Answer;',
  '  /** Choice B: turnwise-calc windings L D d uH (d null under awg); throws RangeError where it refuses. */',
  '  windings(L: Value, D: Value, d: Value | null, uH: Value, options?: Options): Answer;',
  '  /** turnwise-calc with these arguments and standard input: its exit code and what it wrote. */',
  '  run(args: string[], input?: string): { status: number; out: string; err: string };',
  '  options: Record<string, { name: string; value: string; group: string; usage: string; help: string }>;',
  '  schema: unknown;', '}', '',
  '/** Loads the engine (engine.wasm beside the module) and resolves to its calculations. */',
  'export default function loadTurnwise(): Promise<Turnwise>;', '');
writeFileSync(join(folder, 'index.d.ts'), out.join('\n'));
