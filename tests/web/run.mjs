// Runs the page's test files (tests/web/*.test.mjs, or those named) once in each browser engine
// (SARNWICK_WEB_ENGINES, comma-separated; all three by default), half as many again side by side
// as there are cores (JOBS), or SARNWICK_WEB_JOBS, each run on its own, a failed one again up to
// SARNWICK_WEB_RETRIES times; prints each run's report as it ends, then what passed, failed or was
// skipped in which engine, and what passed only when run again. Fails when any run fails.
//   node tests/web/run.mjs [file...]

import {spawn} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import {ENGINES} from './browsers.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const engines = (process.env.SARNWICK_WEB_ENGINES ?? ENGINES.join(',')).split(',');
const cores = Math.max(1, Number(process.env.JOBS) || os.availableParallelism());
// More files than cores side by side: each waits on the browsers' real time (the sound, the
// game's pauses, a launch) much of its run.
const jobs = Math.max(1, Number(process.env.SARNWICK_WEB_JOBS) || cores + Math.ceil(cores / 2));
const files = process.argv.length > 2 ?
    process.argv.slice(2) :
    fs.readdirSync(here)
        .filter((name) => name.endsWith('.test.mjs'))
        .map((name) => path.join(here, name))
        // The longest files first, so that the last ones to run are short.
        .sort((a, b) => fs.statSync(b).size - fs.statSync(a).size);

// The sound's files spend most of their time listening to the sound in real time, the others
// computing: each of the sound's runs, the longest, comes early beside one of the others, and the
// shortest of the others end the list.
const listens = (file) => /^sound/.test(path.basename(file));
const runs_of = (list) => list.flatMap((file) => engines.map((engine) => ({file, engine})));
const computing = runs_of(files.filter((file) => !listens(file)));
const runs = runs_of(files.filter(listens)).flatMap((run) => [run, ...computing.splice(0, 1)]);
runs.push(...computing);

// A run that fails goes again, up to SARNWICK_WEB_RETRIES times (none by default; CI gives one:
// a browser's own processes can crash or stall on a loaded machine). One that fails every time
// fails; the summary names each that passed only when run again, and what failed before.
const retries = Math.max(0, Number(process.env.SARNWICK_WEB_RETRIES) || 0);

function run({file, engine}) {
    const started = Date.now();
    return new Promise((resolve) => {
        const child = spawn(process.execPath, ['--test', '--test-reporter=tap', file], {
            env: {...process.env, SARNWICK_WEB_ENGINE: engine},
            stdio: ['ignore', 'pipe', 'pipe']
        });
        let output = '';
        child.stdout.on('data', (chunk) => {
            output += chunk;
        });
        child.stderr.on('data', (chunk) => {
            output += chunk;
        });
        child.on('close', (status) => {
            const seconds = ((Date.now() - started) / 1000).toFixed(1);
            const name = path.relative(process.cwd(), file);
            const count = (what) =>
                Number(output.match(new RegExp(`^# ${what} (\\d+)`, 'm'))?.[1] ?? 0);
            const result = {
                file: name,
                engine,
                status,
                seconds,
                pass: count('pass'),
                fail: count('fail'),
                skipped: count('skipped'),
                reasons: [...output.matchAll(/^\s*ok \d+ - (.*) # SKIP (.*)$/gm)].map(
                    (match) => `${match[1]}: ${match[2]}`),
                failures: [...output.matchAll(/^\s*not ok \d+ - (.*)$/gm)].map((match) => match[1]),
            };
            process.stdout.write(
                `\n=== ${engine}: ${name} (${status === 0 ? 'passed' : 'FAILED'}, ` +
                `${seconds} s)\n${output}`);
            resolve(result);
        });
    });
}

const results = [];
let next = 0;
await Promise.all(Array.from({length: Math.min(jobs, runs.length)}, async () => {
    while (next < runs.length) {
        const which = runs[next++];
        let result = await run(which);
        const failed_before = [];
        for (let tries = 0; result.status !== 0 && tries < retries; ++tries) {
            failed_before.push(...result.failures);
            result = await run(which);
        }
        results.push({...result, failed_before});
    }
}));

console.log('\nThe page\'s tests in each engine (passed / failed / skipped):');
for (const file of [...new Set(results.map((result) => result.file))].sort()) {
    const cells = engines.map((engine) => {
        const result = results.find((r) => r.file === file && r.engine === engine);
        return `${engine} ${result.pass}/${result.fail}/${result.skipped}` +
            (result.status === 0 ? '' : ' FAILED');
    });
    console.log(`  ${file.padEnd(36)} ${cells.join('  ')}`);
}
const skipped =
    results.flatMap((result) => result.reasons.map((reason) => `${result.file}: ${reason}`));
if (skipped.length > 0) {
    console.log('Skipped, with their reasons:');
    skipped.forEach((line) => console.log(`  ${line}`));
}
const flaky = results.filter((result) => result.status === 0 && result.failed_before.length > 0);
if (flaky.length > 0) {
    console.log('Passed only when run again (flaky), with what failed before:');
    flaky.forEach(
        (result) => console.log(
            `  ${result.file} in ${result.engine}: ${result.failed_before.join('; ')}`));
}
const failed = results.filter((result) => result.status !== 0);
process.exitCode = failed.length > 0 ? 1 : 0;
