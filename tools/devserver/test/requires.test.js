// The modules of the local servers require one another one way: no module reaches itself again
// through its requires.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');

test('the server modules require one another without a circle', () => {
  const lib = path.join(__dirname, '..', 'lib');
  const requires = new Map();
  for (const file of fs.readdirSync(lib).filter((name) => name.endsWith('.js'))) {
    const text = fs.readFileSync(path.join(lib, file), 'utf8');
    requires.set(file, [...text.matchAll(/require\('\.\/([\w-]+)'\)/g)].map((match) => `${match[1]}.js`));
  }
  const done = new Set();
  const visit = (file, way) => {
    if (way.includes(file)) assert.fail(`a circle: ${[...way.slice(way.indexOf(file)), file].join(' -> ')}`);
    if (done.has(file)) return;
    for (const next of requires.get(file) || []) visit(next, [...way, file]);
    done.add(file);
  };
  for (const file of requires.keys()) visit(file, []);
});
