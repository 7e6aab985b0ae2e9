// Runs the page's test files (tests/web/*.test.mjs, or those named) once in each browser engine
// (SARNWICK_WEB_ENGINES, comma-separated; all three by default), JOBS files side by side, each
// run on its own; prints each run's report as it ends, then what passed, failed or was skipped in
// which engine. Fails when any run fails.
//   node tests/web/run.mjs [file...]

import {spawn} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import {ENGINES} from './browsers.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const engines = (process.env.SARNWICK_WEB_ENGINES ?? ENGINES.join(',')).split(',');
// One file a core: the sound and the game's pauses run on the browsers' real time, which a
// starved core stretches.
const jobs = Math.max(1, Number(process.env.JOBS) || os.availableParallelism());
const files = process.argv.length > 2 ?
    process.argv.slice(2) :
    fs.readdirSync(here)
        .filter((name) => name.endsWith('.test.mjs'))
        .map((name) => path.join(here, name))
        // The longest files first, so that the last ones to run are short.
        .sort((a, b) => fs.statSync(b).size - fs.statSync(a).size);

const runs = files.flatMap((file) => engines.map((engine) => ({file, engine})));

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
        results.push(await run(runs[next++]));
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
const failed = results.filter((result) => result.status !== 0);
process.exitCode = failed.length > 0 ? 1 : 0;
