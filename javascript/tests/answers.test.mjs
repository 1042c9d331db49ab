// The npm package as packed (TURNWISE_PACKAGE: the folder it was installed to) against turnwise-calc
// of the native build (TURNWISE_CALC) on the calls the calculator's tests use (tests/calc/calls.txt):
// the same objects as its --json, its refusals as RangeErrors with its messages, its CSV rows
// through run(), the declarations naming every field and option.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { pathToFileURL } from 'node:url';

const source = new URL('../../', import.meta.url);
const calc = process.env.TURNWISE_CALC;
const folder = process.env.TURNWISE_PACKAGE;
const { default: loadTurnwise } = await import(pathToFileURL(join(folder, 'index.js')).href);
const turnwise = await loadTurnwise();

const calls = readFileSync(new URL('tests/calc/calls.txt', source), 'utf8').split('\n')
  .filter((line) => line.trim() && !line.startsWith('#')).map((line) => line.trim().split(/\s+/));

function native(args, input = '') {
  const done = spawnSync(calc, args, { input, encoding: 'utf8' });
  return { status: done.status, out: done.stdout, err: done.stderr };
}

// turnwise-calc's arguments as the package's call: the command, the values, the options.
function split(args) {
  const options = {};
  const values = [];
  let command = null;
  for (let i = 0; i < args.length; ++i) {
    if (command === null && args[i].startsWith('--')) {
      const key = args[i].slice(2);
      options[key] = turnwise.options[key].value ? args[++i] : true;
    } else if (command === null) {
      command = args[i];
    } else {
      values.push(args[i]);
    }
  }
  if (options.awg !== undefined) values.splice(2, 0, null);
  return { command, values, options };
}

test('every call: the same object as turnwise-calc --json, or its refusal', () => {
  for (const args of calls) {
    const expected = native(['--json', ...args]);
    const { command, values, options } = split(args);
    const call = () => turnwise[command](...values, options);
    if (expected.status === 0) {
      assert.deepStrictEqual(call(), JSON.parse(expected.out), args.join(' '));
      // The texts that are plain numbers as numbers; a decimal comma stays a text.
      const numbers = values.map((v) => (v === null || !/^[0-9.e+-]+$/.test(v) ? v : Number(v)));
      assert.deepStrictEqual(turnwise[command](...numbers, options), JSON.parse(expected.out), args.join(' '));
    } else if (values.length === 4) {
      assert.throws(call, { name: 'RangeError', message: expected.err.replace('turnwise-calc: ', '').trimEnd() },
        args.join(' '));
    } else {
      assert.throws(call, args.join(' '));
    }
  }
});

test('run: turnwise-calc itself, its text, its CSV, its exit codes', () => {
  const rows = 'L,D,d,W\n20,10,0.5,20\n1,2,x,4\n0,25,0.8,5\n';
  for (const args of [['--csv', '--freq', '7.1M', 'inductance'], ['inductance', '20', '10', '0.5', '20'],
    ['--help'], ['inductance', '20']]) {
    assert.deepStrictEqual(turnwise.run(args, rows), native(args, rows), args.join(' '));
  }
});

test('seeded coils: the same as the native build', () => {
  let state = 20261233;
  const next = () => (state = (1103515245 * state + 12345) % 2147483648) / 2147483648;
  for (let i = 0; i < 80; ++i) {
    const values = [(next() * 100).toFixed(2), (1 + next() * 49).toFixed(2), (0.05 + next() * 2).toFixed(3)];
    const command = i % 2 ? 'windings' : 'inductance';
    values.push(command === 'inductance' ? String(Math.floor(next() * 120)) : (10 ** (next() * 5 - 2)).toFixed(3));
    const args = ['--json', '--freq', '14.2M', command, ...values];
    assert.deepStrictEqual(turnwise.run(args), native(args), args.join(' '));
  }
});

test('options: unknown ones and ill-typed values refused, texts kept to one argument', () => {
  assert.throws(() => turnwise.inductance(20, 10, 0.5, 20, { metric: true }), TypeError);
  assert.throws(() => turnwise.inductance(20, 10, 0.5, 20, { inch: 'yes' }), TypeError);
  assert.throws(() => turnwise.inductance(20, 10, 0.5, 20, { awg: 24 }), RangeError);
  assert.throws(() => turnwise.inductance(-0, 10, 0.5, 20), { message: 'L: "-0" is negative' });
  assert.throws(() => turnwise.inductance('--csv', 10, 0.5, 20), { message: 'L: "--csv" is not a decimal number' });
  assert.throws(() => turnwise.inductance(20, 10, 0.5, 20, { freq: '7.1M --json' }), { name: 'RangeError' });
});

test('declarations: every field and option of the schema', () => {
  const declared = readFileSync(join(folder, 'index.d.ts'), 'utf8');
  for (const field of turnwise.schema.fields) assert.match(declared, new RegExp(`  ${field.name}\\??: `), field.name);
  for (const key of Object.keys(turnwise.options)) assert.match(declared, new RegExp(`  ${key}\\?: `), key);
  assert.match(declared, /export default function loadTurnwise\(\): Promise<Turnwise>;/);
});
