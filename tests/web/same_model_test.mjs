// The page redraws a picture only when what it shows changed: the check it
// uses must say "same" exactly where the two documents' JSON texts are
// equal, so that a picture is neither redrawn for nothing nor left stale.
// Run with node --experimental-default-type=module (the page's files are
// modules without a package of their own).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { sameModel } from '../../web/panel.js';

const curve = (y) => ({
  product: 1,
  department: 2,
  from: 0,
  to: 200,
  entries: [0, 0.2, 0.4],
  series: [{ values: [1, y, 3], plans: [[1, 2], [3, 4], null] }],
  title: 'Кривая',
});

test('same values, whatever the objects', () => {
  const kept = curve(2);
  const rows = [
    [kept, kept],
    [curve(2), curve(2)],
    [null, null],
    [{ width: 320, height: 134 }, { width: 320, height: 134 }],
    [[], []],
    ['текст', 'текст'],
    [{ a: undefined }, { b: undefined }],
  ];
  for (const [a, b] of rows) {
    assert.equal(sameModel(a, b), true, JSON.stringify([a, b]));
    assert.equal(JSON.stringify(a), JSON.stringify(b));
  }
});

test('any value changed anywhere is a change', () => {
  const changedPoint = curve(2);
  changedPoint.series[0].plans[1] = [3, 5];
  const longer = curve(2);
  longer.entries.push(0.6);
  const extraMember = { ...curve(2), note: '' };
  const rows = [
    [curve(2), curve(2.5)],
    [curve(2), changedPoint],
    [curve(2), longer],
    [curve(2), extraMember],
    [extraMember, curve(2)],
    [curve(2), null],
    [null, curve(2)],
    [{ width: 320, height: 134 }, { width: 320, height: 135 }],
    [{ width: 320, height: 134 }, null],
    [[1, 2], { 0: 1, 1: 2 }],
    [{ 0: 1, 1: 2 }, [1, 2]],
    [[null], [0]],
    [['1'], [1]],
  ];
  for (const [a, b] of rows) {
    assert.equal(sameModel(a, b), false, JSON.stringify([a, b]));
  }
});
