// turnwise for JavaScript: the calculations of turnwise-calc from its own engine compiled to
// WebAssembly (engine.wasm, beside this file: nothing is fetched from a network but that file from
// where this module lies). The default export loads the engine and resolves to
//   { inductance(L, D, d, W, options), windings(L, D, d, uH, options), run(args, input), options }
// whose two calculations return what `turnwise-calc --json` prints for the same arguments, parsed;
// options are turnwise-calc's options without their dashes ({ freq: '7.1M', inch: true, awg: 24 }).
// A value or an option turnwise-calc refuses throws a RangeError with its message.
import createTurnwiseEngine from './engine.mjs';

const Prefix = 'turnwise-calc: ';

async function engineBytes() {
  const url = new URL('./engine.wasm', import.meta.url);
  if (url.protocol === 'file:') {
    const { readFile } = await import('node:fs/promises');
    return readFile(url);
  }
  const response = await fetch(url);
  if (!response.ok) throw new Error(`turnwise: ${url} could not be loaded (${response.status})`);
  return new Uint8Array(await response.arrayBuffer());
}

// A value as the text turnwise-calc is given: a string as it is, a number as its shortest text.
function text(name, value) {
  if (typeof value === 'string') return value;
  if (typeof value !== 'number') throw new TypeError(`${name}: a number or a string wanted, not ${typeof value}`);
  return Object.is(value, -0) ? '-0' : String(value);
}

export default async function loadTurnwise() {
  const engine = await createTurnwiseEngine({ wasmBinary: await engineBytes() });
  const schema = JSON.parse(engine.UTF8ToString(engine._turnwise_schema()));
  // turnwise-calc's options as keys, but those that choose the output's format.
  const options = Object.fromEntries(
    schema.options.filter((o) => o.group !== 'format').map((o) => [o.name.slice(2).replaceAll('-', '_'), o]));

  // turnwise-calc with these arguments and this standard input: its exit code and outputs.
  function run(args, input = '') {
    const encoder = new TextEncoder();
    const parts = args.map((arg) => {
      if (typeof arg !== 'string' || arg.includes('\0')) throw new TypeError('arguments are strings without NUL');
      return encoder.encode(arg);
    });
    const length = parts.reduce((sum, p) => sum + p.length + 1, 0);
    const bytes = encoder.encode(input);
    const argsAt = engine._malloc(length + 1);
    const inputAt = engine._malloc(bytes.length + 1);
    try {
      let at = argsAt;
      for (const p of parts) {
        engine.HEAPU8.set(p, at);
        engine.HEAPU8[at + p.length] = 0;
        at += p.length + 1;
      }
      engine.HEAPU8.set(bytes, inputAt);
      const status = engine._turnwise_calc(argsAt, length, inputAt, bytes.length);
      return { status, out: engine.UTF8ToString(engine._turnwise_calc_out()), err: engine.UTF8ToString(engine._turnwise_calc_err()) };
    } finally {
      engine._free(argsAt);
      engine._free(inputAt);
    }
  }

  function optionArgs(given) {
    const args = [];
    for (const [key, value] of Object.entries(given ?? {})) {
      const option = options[key];
      if (option === undefined) throw new TypeError(`unknown option ${key}; turnwise-calc's: ${Object.keys(options).join(', ')}`);
      if (value === undefined || value === null || value === false) continue;
      if (!option.value) {
        if (value !== true) throw new TypeError(`${key}: true or false wanted`);
        args.push(option.name);
      } else {
        args.push(`${option.name}=${text(key, value)}`);
      }
    }
    return args;
  }

  function calculate(command, L, D, d, last, given) {
    const gauge = given?.awg !== undefined && given?.awg !== null && given?.awg !== false;
    if (gauge && d !== null && d !== undefined) throw new RangeError('d: the wire gauge (awg) gives d; leave d out (null)');
    if (!gauge && (d === null || d === undefined)) throw new TypeError('d: the wire diameter is wanted (or the option awg)');
    const values = gauge ? [L, D, last] : [L, D, d, last];
    const names = gauge ? ['L', 'D', 'last'] : ['L', 'D', 'd', 'last'];
    const args = [...optionArgs(given), '--json', '--', command, ...values.map((v, i) => text(names[i], v))];
    const answer = run(args);
    if (answer.status !== 0) throw new RangeError(answer.err.replace(Prefix, '').trimEnd());
    return JSON.parse(answer.out);
  }

  return {
    inductance: (L, D, d, W, given = {}) => calculate('inductance', L, D, d, W, given),
    windings: (L, D, d, uH, given = {}) => calculate('windings', L, D, d, uH, given),
    run,
    options,
    schema,
  };
}
