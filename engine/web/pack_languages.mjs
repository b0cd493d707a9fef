// Packs each language's folder of the asset pack (lang/<code>/: its pictures with words, its
// catalog, its voice lines) into a file of its own beside the page, lang-<code>.data, so a
// family downloads only its own language and not all of them. A pack is one line of JSON
// listing [path, size] in the asset folder, then the files' bytes in that order.
//   node pack_languages.mjs ASSETS DIST
import { readdir, readFile, writeFile, unlink } from 'node:fs/promises';
import path from 'node:path';

const [assets, dist] = process.argv.slice(2).map((p) => path.resolve(p));

async function filesUnder(dir, prefix) {
  const out = [];
  for (const entry of (await readdir(dir, { withFileTypes: true })).sort((a, b) => a.name.localeCompare(b.name))) {
    const name = `${prefix}/${entry.name}`;
    if (entry.isDirectory()) out.push(...(await filesUnder(path.join(dir, entry.name), name)));
    else out.push(name);
  }
  return out;
}

// A language dropped from the pack leaves no pack of an earlier build behind in the set.
for (const name of await readdir(dist))
  if (/^lang-.*\.data$/.test(name)) await unlink(path.join(dist, name));

const langDir = path.join(assets, 'lang');
const codes = (await readdir(langDir, { withFileTypes: true })).filter((e) => e.isDirectory()).map((e) => e.name).sort();
for (const code of codes) {
  const names = await filesUnder(path.join(langDir, code), `lang/${code}`);
  const bodies = await Promise.all(names.map((n) => readFile(path.join(assets, n))));
  const head = Buffer.from(JSON.stringify(names.map((n, i) => [n, bodies[i].length])) + '\n');
  await writeFile(path.join(dist, `lang-${code}.data`), Buffer.concat([head, ...bodies]));
}
console.log(`pack_languages: ${codes.length} languages (${codes.join(' ')})`);
