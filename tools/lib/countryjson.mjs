// Tables of the country-json package, which name countries only: joined to our alpha-2 ids
// through the package's own codes, our English names and CLDR's English names; word order
// and "the", "of" are ignored ("Micronesia, Federated States of").
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const RETIRED_CODES = { UK: 'GB', TP: 'TL' };

// Values of `field` in country-json's `table` by alpha-2 id.
export function countryJsonTable(master, englishNames, table, field) {
  const abbr = require('country-json/src/country-by-abbreviation.json');
  const rows = require(`country-json/src/${table}.json`);
  const key = (name) => name.toLowerCase().split(/[^a-z]+/).filter((w) => w && w !== 'the' && w !== 'of').sort().join(' ');
  const ids = new Set(master.map((m) => m.id));
  const idByName = new Map();
  for (const r of abbr) {
    const id = RETIRED_CODES[r.abbreviation] || r.abbreviation;
    if (ids.has(id)) idByName.set(key(r.country), id);
  }
  for (const m of master) {
    idByName.set(key(m.name), m.id);
    for (const suffix of ['', '-alt-short', '-alt-variant']) {
      if (englishNames[m.id + suffix]) idByName.set(key(englishNames[m.id + suffix]), m.id);
    }
  }
  const out = {};
  for (const r of rows) {
    const id = idByName.get(key(r.country));
    if (id && r[field] != null && r[field] !== '') out[id] = Number(r[field]);
  }
  return out;
}
