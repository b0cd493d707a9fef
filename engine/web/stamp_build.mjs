// Writes a built page's own file list into it: every file's size and SHA-256 digest, and a
// build id made from them. The page checks what it downloads against the list, its service
// worker keeps the files as one set named by the id. The language packs (lang-<code>.data) are
// listed apart: the page fetches and the worker keeps only the family's, but they are this
// build's as much as the rest, and count in its id. Run again after any file changes.
//   node stamp_build.mjs DIST
import { readFile, readdir, writeFile } from 'node:fs/promises';
import { createHash } from 'node:crypto';
import path from 'node:path';

const dist = path.resolve(process.argv[2] || '.');
// The service worker is the browser's to fetch and compare; everything else is the page.
const kNotInSet = new Set(['sw.js']);

const integrity = (bytes) => `sha256-${createHash('sha256').update(bytes).digest('base64')}`;
const entry = (bytes) => ({ size: bytes.length, integrity: integrity(bytes) });

// The replacement is a function of the match's groups, so nothing in it is read as a pattern.
function replaceOnce(text, pattern, replacement, file) {
  if (!pattern.test(text)) throw new Error(`${file}: no ${pattern} to write the build into`);
  return text.replace(pattern, (...groups) => replacement(...groups));
}

const files = {}, languages = {};
for (const name of (await readdir(dist)).sort()) {
  if (kNotInSet.has(name) || name === 'index.html' || name.endsWith('.gz')) continue;
  (/^lang-.*\.data$/.test(name) ? languages : files)[name] = entry(await readFile(path.join(dist, name)));
}
const id = createHash('sha256')
  .update(Object.entries({ ...files, ...languages }).map(([n, f]) => `${n} ${f.integrity}\n`).join(''))
  .digest('hex').slice(0, 16);

const htmlFile = path.join(dist, 'index.html');
let html = await readFile(htmlFile, 'utf8');
// JSON inside a script element: "</" would end it.
const table = JSON.stringify({ id, files, languages }).replace(/<\//g, '<\\/');
html = replaceOnce(html, /(<script id="tiptoe-build" type="application\/json">)[^<]*(<\/script>)/,
  (_, open, close) => `${open}${table}${close}`, htmlFile);
html = replaceOnce(html, /<script src="page\.js"( integrity="[^"]*")?/,
  () => `<script src="page.js" integrity="${files['page.js'].integrity}"`, htmlFile);
await writeFile(htmlFile, html);

const swFile = path.join(dist, 'sw.js');
const all = { ...files, 'index.html': entry(Buffer.from(html)) };
const sw = replaceOnce(await readFile(swFile, 'utf8'), /^const kBuild = .*;$/m,
  () => `const kBuild = ${JSON.stringify({ id, files: all, languages })};`, swFile);
await writeFile(swFile, sw);
console.log(`stamp_build: build ${id}, ${Object.keys(all).length} files, ${Object.keys(languages).length} language packs`);
