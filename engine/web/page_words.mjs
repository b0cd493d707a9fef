// Writes the page's own words in every language (page-words.json of the native build) into a
// built page, where page.js finds them before anything has downloaded. Run before the stamp.
//   node page_words.mjs DIST WORDS.json
import { readFile, writeFile } from 'node:fs/promises';
import path from 'node:path';

const dist = path.resolve(process.argv[2] || '.');
const words = JSON.parse(await readFile(process.argv[3], 'utf8'));
const htmlFile = path.join(dist, 'index.html');
const html = await readFile(htmlFile, 'utf8');
const pattern = /(<script id="tiptoe-words" type="application\/json">)[^<]*(<\/script>)/;
if (!pattern.test(html)) throw new Error(`${htmlFile}: no tiptoe-words script to write the words into`);
// JSON inside a script element: "</" would end it.
const table = JSON.stringify(words).replace(/<\//g, '<\\/');
await writeFile(htmlFile, html.replace(pattern, (_, open, close) => `${open}${table}${close}`));
