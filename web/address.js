// The grid in the address: the part after '#', which no server sees, holds
// the eight texts, the prices, the percentage and the curve's settings as
// typed, so that the address bar is always a link to the grid on the page.
//
//   #c=61,85,32,0,60,51,0,37&a=15&b=12%2C5&e=15&k=0&r=10,40
//
// and, for a curve over a price, whose (o=0 kitchens A, o=1 kitchens B) and
// its range as typed: &o=1&q=6%2C25,25.
//
// Every text is percent-encoded UTF-8 (encodeURIComponent), which leaves no
// ',', '&' or '=' of its own, so any text survives: tabs, line breaks,
// '#', '%', Cyrillic. Only `c` is required; a member left out is the
// program's own, and a member not known here is passed over, so that a
// later page's link still opens.
//
// A long one goes compressed, as `#z=` and the deflated link in base64url:
// a browser's handling of its address grows with the address's length
// (hundreds of milliseconds for half a megabyte here), and a Cyrillic
// letter takes six characters percent-encoded.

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
// { cells: [8 texts], prices: { a, b }, expand, curve: { entry, from, to } },
// the curve over a price with { over: 'price', price, priceFrom, priceTo }.
export function writeFragment(state) {
  const parts = [`c=${state.cells.map(encode).join(',')}`];
  if (state.prices) parts.push(`a=${encode(state.prices.a)}`, `b=${encode(state.prices.b)}`);
  if (state.expand !== undefined && state.expand !== null) parts.push(`e=${encode(state.expand)}`);
  if (state.curve) {
    parts.push(`k=${state.curve.entry}`);
    if (state.curve.from !== null && state.curve.from !== undefined)
      parts.push(`r=${encode(state.curve.from)},${encode(state.curve.to)}`);
    if (state.curve.over === 'price') {
      parts.push(`o=${state.curve.price === 1 ? 1 : 0}`);
      if (state.curve.priceFrom !== null && state.curve.priceFrom !== undefined)
        parts.push(`q=${encode(state.curve.priceFrom)},${encode(state.curve.priceTo)}`);
    }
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
    if (members.has('o')) {
      const price = members.get('o');
      if (!/^[01]$/.test(price)) throw new AddressError(`цена для кривой «${shorten(price)}» — не 0 и не 1`);
      Object.assign(state.curve, { over: 'price', price: Number(price), priceFrom: null, priceTo: null });
      if (members.has('q')) {
        const range = members.get('q').split(',');
        if (range.length !== 2) throw new AddressError('диапазон цены — не две цены через запятую');
        state.curve.priceFrom = decode(range[0], 'начало цены');
        state.curve.priceTo = decode(range[1], 'конец цены');
      }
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

// Links longer than this go compressed.
const COMPRESS_FROM = 2048;

// The fragment as written into the address: compressed if long.
export async function writeAddress(state) {
  const plain = writeFragment(state);
  if (plain.length < COMPRESS_FROM || typeof CompressionStream !== 'function') return plain;
  const packed = await through(new TextEncoder().encode(plain), new CompressionStream('deflate-raw'));
  return `z=${toBase64Url(packed)}`;
}

// The state the address's fragment holds (see readFragment), compressed or not.
export async function readAddress(fragment) {
  if (!fragment.startsWith('z=')) return readFragment(fragment);
  if (typeof DecompressionStream !== 'function')
    throw new AddressError('этот браузер не читает сжатые ссылки');
  let plain;
  try {
    const bytes = fromBase64Url(fragment.slice(2));
    plain = new TextDecoder('utf-8', { fatal: true }).decode(await through(bytes, new DecompressionStream('deflate-raw')));
  } catch {
    throw new AddressError('сжатая ссылка повреждена');
  }
  if (plain.startsWith('z=')) throw new AddressError('сжатая ссылка повреждена');
  return readFragment(plain);
}

// The bytes through a compression stream, read whole.
async function through(bytes, stream) {
  const writer = stream.writable.getWriter();
  // Its failure is the reader's too, and is said there.
  writer.write(bytes).then(() => writer.close()).catch(() => {});
  const reader = stream.readable.getReader();
  const chunks = [];
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    chunks.push(value);
  }
  const out = new Uint8Array(chunks.reduce((n, chunk) => n + chunk.length, 0));
  let at = 0;
  for (const chunk of chunks) {
    out.set(chunk, at);
    at += chunk.length;
  }
  return out;
}

function toBase64Url(bytes) {
  let binary = '';
  for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

function fromBase64Url(text) {
  if (!/^[A-Za-z0-9_-]*$/.test(text)) throw new Error('not base64url');
  const binary = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
  return Uint8Array.from(binary, (c) => c.charCodeAt(0));
}

// Keeps the address following the page: `read()` gives the page's state,
// `apply(state)` fills the page with one (null: the bare address), and
// `refused(message)` says that a link was not one. Written with
// history.replaceState, so that typing adds no entries to the history.
// A key only asks for the address to be written: the writing (a browser's
// same-document navigation, about a millisecond here, tens of them on a
// slow phone) waits until the typing pauses, for a quarter of a second or
// ten times as long as the last writing took, and then until the browser is
// idle; so it never holds up the next key of a word being typed, and the
// changes of a held key (browsers refuse more than a couple of hundred
// address changes in ten seconds) go in one.
export class Address {
  constructor({ read, apply, refused }) {
    this.read = read;
    this.apply = apply;
    this.refused = refused;
    this.pending = false;
    this.lastChanged = -Infinity;
    this.lastCost = 0; // milliseconds the last writing took
    this.loads = 0; // addresses read, so that a slow one read late is passed over
    this.writes = 0; // likewise for addresses written
    addEventListener('hashchange', () => this.load());
    // Leaving the page writes what is still waiting.
    addEventListener('pagehide', () => this.flush());
  }

  // Reads the address into the page, at the start and whenever the user
  // or a link changes the fragment. A link that is not one changes nothing
  // on the page, and is said.
  async load() {
    const fragment = location.hash.replace(/^#/, '');
    const load = ++this.loads;
    let state;
    try {
      state = await readAddress(fragment);
    } catch (error) {
      if (!(error instanceof AddressError)) throw error;
      if (load === this.loads) this.refused(error.message);
      return false;
    }
    if (load !== this.loads) return false;
    this.apply(state);
    return true;
  }

  // The page changed: the address follows, once the typing pauses.
  changed() {
    this.lastChanged = performance.now();
    if (this.pending) return;
    this.pending = true;
    this.waitForPause();
  }

  waitForPause() {
    const quiet = Math.max(Address.INTERVAL, 10 * this.lastCost);
    const wait = this.lastChanged + quiet - performance.now();
    if (wait > 0) {
      setTimeout(() => this.waitForPause(), wait);
      return;
    }
    // A key that comes while the browser is busy starts the pause again.
    const asked = this.lastChanged;
    whenIdle(() => {
      if (!this.pending) return; // written meanwhile (the page was left)
      if (this.lastChanged !== asked) this.waitForPause();
      else this.flush();
    });
  }

  // Writes what is waiting, now (a long one once it is compressed).
  flush() {
    if (!this.pending) return;
    this.pending = false;
    const start = performance.now();
    const state = this.read();
    const plain = writeFragment(state);
    if (plain.length < COMPRESS_FROM) {
      this.write(plain, ++this.writes, start);
      return;
    }
    const write = ++this.writes;
    writeAddress(state).then((fragment) => this.write(fragment, write, start));
  }

  write(fragment, write, start) {
    // A later change written first stays.
    if (write !== this.writes) return;
    const page = location.href.replace(/#.*$/s, '');
    // Too long a link for the browser: the address is left without one
    // rather than holding another grid than the page.
    try {
      history.replaceState(history.state, '', `${page}#${fragment}`);
    } catch {
      history.replaceState(history.state, '', page);
    }
    this.lastCost = performance.now() - start;
  }
}

Address.INTERVAL = 250; // milliseconds

// Runs `task` once the browser has nothing more urgent, or within a fifth
// of a second (where there is no idle callback: next).
function whenIdle(task) {
  if (typeof requestIdleCallback === 'function') requestIdleCallback(task, { timeout: 200 });
  else setTimeout(task, 0);
}
