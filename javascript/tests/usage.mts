// The package's declarations as a TypeScript user meets them: compiled with tsc --strict against the
// installed package (tools/npm-check.sh); a field or option that the declarations lack, or a type
// that does not fit, fails the compile.
import loadTurnwise, { Answer, Options } from 'turnwise';

const turnwise = await loadTurnwise();
const options: Options = { freq: '7.1M', former: 2.3, inch: false, awg: null, tune: '100p', resonate: 7.1e6 };
const answer: Answer = turnwise.inductance(20, 10, 0.5, 20, options);
const line = answer.lines[0];
const henry: number | null = line.henry;
const text: string | null = line.text;
const q: number | null | undefined = line.rf?.at_frequency?.q;
const fewest: Answer = turnwise.windings('20', '10', null, 10, { awg: '24' });
const wanted: number | null | undefined = fewest.input.microhenry;
const run: { status: number; out: string; err: string } = turnwise.run(['--help']);
console.log(henry, text, q, wanted, run.status);
const tuned: number | null | undefined = line.rf?.tune?.resonance_hz;
console.log(tuned);
