// The grid in the address: the part after '#', which no server sees, holds
// the eight texts, the prices, the percentage and the curve's settings as
// typed, so that the address bar is always a link to the grid on the page.
//
//   #c=61,85,32,0,60,51,0,37&a=15&b=12%2C5&e=15&k=0&r=10,40
//
// Every text is percent-encoded UTF-8 (encodeURIComponent), which leaves no
// ',', '&' or '=' of its own, so any text survives: tabs, line breaks,
// '#', '%', Cyrillic. Only `c` is required; a member left out is the
// program's own, and a member not known here is passed over, so that a
// later page's link still opens.

const CELLS = 8;

// Thrown for a fragment that is not one of these links; says what is wrong.
export class AddressError extends Error {}

// A lone half of a surrogate pair (only a script can put one in a cell)
// has no UTF-8: it goes as U+FFFD rather than failing the key.
const encode = (text) => encodeURIComponent(String(text).replace(/\p{Cs}/gu, '\ufffd'));

function decode(text, what) {
  try {
    return decodeURIComponent(text);
  } catch {
    throw new AddressError(`${what}: неверная кодировка`);
  }
}

// The fragment (without '#') for a state:
// { cells: [8 texts], prices: { a, b }, expand, curve: { entry, from, to } }.
export function writeFragment(state) {
  const parts = [`c=${state.cells.map(encode).join(',')}`];
  if (state.prices) parts.push(`a=${encode(state.prices.a)}`, `b=${encode(state.prices.b)}`);
  if (state.expand !== undefined && state.expand !== null) parts.push(`e=${encode(state.expand)}`);
  if (state.curve) {
    parts.push(`k=${state.curve.entry}`);
    if (state.curve.from !== null && state.curve.from !== undefined)
      parts.push(`r=${encode(state.curve.from)},${encode(state.curve.to)}`);
  }
  return parts.join('&');
}

// The state a fragment (without '#') holds, or null for none (the bare
// address). Throws AddressError, in the page's words, for one that is not
// a link of this page.
export function readFragment(fragment) {
  if (fragment === '') return null;
  const members = new Map();
  for (const part of fragment.split('&')) {
    const at = part.indexOf('=');
    if (at < 1) throw new AddressError(`часть «${shorten(part)}» — не «имя=значение»`);
    const name = part.slice(0, at);
    if (members.has(name)) throw new AddressError(`«${shorten(name)}» указано дважды`);
    members.set(name, part.slice(at + 1));
  }
  if (!members.has('c')) throw new AddressError('нет ячеек таблицы (c=…)');
  const cells = members.get('c').split(',');
  if (cells.length !== CELLS)
    throw new AddressError(`ячеек ${cells.length}, а в таблице их ${CELLS}`);
  const state = { cells: cells.map((cell, i) => decode(cell, `ячейка ${i + 1}`)) };
  if (members.has('a') !== members.has('b')) throw new AddressError('указана только одна из двух цен');
  if (members.has('a')) state.prices = { a: decode(members.get('a'), 'цена А'), b: decode(members.get('b'), 'цена В') };
  if (members.has('e')) state.expand = decode(members.get('e'), 'прибавка');
  if (members.has('k')) {
    const entry = members.get('k');
    if (!/^[0-7]$/.test(entry)) throw new AddressError(`число для кривой «${shorten(entry)}» — не от 0 до 7`);
    state.curve = { entry: Number(entry), from: null, to: null };
    if (members.has('r')) {
      const range = members.get('r').split(',');
      if (range.length !== 2) throw new AddressError('диапазон кривой — не два числа через запятую');
      state.curve.from = decode(range[0], 'начало кривой');
      state.curve.to = decode(range[1], 'конец кривой');
    }
  }
  return state;
}

// A part of a bad link as the user would read it, short enough to say.
function shorten(text) {
  let shown = text;
  try {
    shown = decodeURIComponent(text);
  } catch {
    // Said as it stands.
  }
  return shown.length > 40 ? `${shown.slice(0, 40)}…` : shown;
}

// Keeps the address following the page: `read()` gives the page's state,
// `apply(state)` fills the page with one (null: the bare address), and
// `refused(message)` says that a link was not one. Written with
// history.replaceState, so that typing adds no entries to the history.
// Browsers refuse more than a couple of hundred address changes in ten
// seconds (a held key repeats faster than that), so a change is written at
// once and the next ones within the following tenth of a second are written
// together at its end.
export class Address {
  constructor({ read, apply, refused }) {
    this.read = read;
    this.apply = apply;
    this.refused = refused;
    this.pending = null;
    this.lastWritten = -Infinity;
    addEventListener('hashchange', () => this.load());
    // Leaving the page writes what is still waiting.
    addEventListener('pagehide', () => this.flush());
  }

  // Reads the address into the page, at the start and whenever the user
  // or a link changes the fragment. A link that is not one changes nothing
  // on the page, and is said.
  load() {
    const fragment = location.hash.replace(/^#/, '');
    let state;
    try {
      state = readFragment(fragment);
    } catch (error) {
      if (!(error instanceof AddressError)) throw error;
      this.refused(error.message);
      return false;
    }
    this.apply(state);
    return true;
  }

  // The page changed: the address follows.
  changed() {
    if (this.pending !== null) return;
    const wait = this.lastWritten + Address.INTERVAL - performance.now();
    if (wait <= 0) {
      this.write();
      return;
    }
    this.pending = setTimeout(() => {
      this.pending = null;
      this.write();
    }, wait);
  }

  flush() {
    if (this.pending === null) return;
    clearTimeout(this.pending);
    this.pending = null;
    this.write();
  }

  write() {
    this.lastWritten = performance.now();
    const url = new URL(location.href);
    url.hash = writeFragment(this.read());
    // Too long a link for the browser: the address is left without one
    // rather than holding another grid than the page.
    try {
      history.replaceState(history.state, '', url.href);
    } catch {
      url.hash = '';
      history.replaceState(history.state, '', url.href.replace(/#$/, ''));
    }
  }
}

Address.INTERVAL = 100; // milliseconds
