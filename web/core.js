// The calculation and the analysis, in WebAssembly: one call takes the
// grid's texts and the what-if settings and returns everything to show
// (the request and the document are described in tools/view_json.h).

// Loads kitchenplan-core.wasm from beside the page; `KitchenplanCore` comes
// from kitchenplan-core.js, loaded before this module. The page's head has
// already begun to fetch and compile the code (`kitchenplanCoreCode`), so
// that it compiles while the page is read and shown rather than after its
// scripts; without that start, the runtime fetches it itself. `separator`
// is the page's decimal separator, for the prices a scenario file gives.
export async function loadCore({ separator = '.' } = {}) {
  const compiled = globalThis.kitchenplanCoreCode;
  let failed;
  const failure = new Promise((resolve, reject) => {
    failed = reject;
  });
  const options = compiled
    ? {
        instantiateWasm(imports, receive) {
          compiled.then((code) => WebAssembly.instantiate(code, imports)).then((instance) => receive(instance), failed);
          return {};
        },
      }
    : {};
  const module = await Promise.race([globalThis.KitchenplanCore(options), failure]);

  // The request goes through the heap: a cell may hold more text than the
  // stack has room for.
  function call(text, entry = module._kitchenplan_view) {
    const size = module.lengthBytesUTF8(text) + 1;
    const at = module._malloc(size);
    try {
      module.stringToUTF8(text, at, size);
      return module.UTF8ToString(entry(at));
    } finally {
      module._free(at);
    }
  }

  // A UTF-8 text for the core, put on the heap; the caller frees it.
  function put(text) {
    const size = module.lengthBytesUTF8(text) + 1;
    const at = module._malloc(size);
    module.stringToUTF8(text, at, size);
    return at;
  }

  // The words and the palette never change: the core sends them with its
  // first document only, and every document refers to them.
  let constants;

  return {
    // The document for a request; throws with the core's reason if the
    // request was not of the right shape (a fault of this page, never of
    // what the user typed).
    view(request) {
      const document = JSON.parse(call(JSON.stringify(request)));
      if (document.failure !== undefined) {
        const error = new Error(`kitchenplan core: ${document.failure}`);
        error.status = document.status; // as the window's status line says it
        throw error;
      }
      if (document.words) constants = { words: document.words, palette: document.palette };
      return Object.assign(document, constants);
    },
    // The program's version, as the desktop program's report names it.
    version: module.UTF8ToString(module._kitchenplan_version()),
    // The pictures' plots, ticks and labels for the sizes asked, from the
    // last document (tools/view_json.h, ViewSession::Layout).
    layout(request) {
      const document = JSON.parse(call(JSON.stringify(request), module._kitchenplan_layout));
      if (document.failure !== undefined) throw new Error(`kitchenplan core: ${document.failure}`);
      return document;
    },
    // A scenario file's bytes (a Uint8Array) as the core reads them, named
    // `fileName` in its message: { name, note, state } with the page's
    // state (address.js), or { error } naming the file and what is wrong.
    // The bytes go to the core as they are, so that it is the core that
    // finds a text not UTF-8; a NUL byte, which would end the text there,
    // goes as another control character, which no scenario holds either.
    readScenario(bytes, fileName) {
      const at = module._malloc(bytes.length + 1);
      const name = put(fileName);
      const decimal = put(separator);
      try {
        const heap = module.HEAPU8.subarray(at, at + bytes.length + 1);
        heap.set(bytes);
        heap[bytes.length] = 0;
        for (let i = 0; i < bytes.length; i += 1) if (heap[i] === 0) heap[i] = 1;
        const read = JSON.parse(module.UTF8ToString(module._kitchenplan_scenario_read(at, name, decimal)));
        if (read.refused !== undefined) return { error: read.refused };
        const { curve } = read;
        return {
          name: read.name,
          note: read.note,
          state: {
            cells: read.cells,
            prices: read.prices,
            expand: read.expand,
            curve: {
              entry: curve.product * 4 + curve.department,
              from: curve.from,
              to: curve.to,
              ...(curve.over === 'price' && {
                over: 'price',
                price: curve.price,
                priceFrom: curve.priceFrom,
                priceTo: curve.priceTo,
              }),
            },
          },
        };
      } finally {
        module._free(at);
        module._free(name);
        module._free(decimal);
      }
    },
    // The file text of the page's state (address.js) with a name and note:
    // { text } or { error } when a price, the percentage or an end of the
    // curve's range is not valid (a file that would not open again).
    writeScenario(state, { name = '', note = '' } = {}) {
      const request = {
        name,
        note,
        cells: state.cells,
        prices: state.prices,
        expand: state.expand,
        curve: {
          product: Math.floor(state.curve.entry / 4),
          department: state.curve.entry % 4,
          from: state.curve.from,
          to: state.curve.to,
          ...(state.curve.over === 'price' && {
            over: 'price',
            price: state.curve.price,
            priceFrom: state.curve.priceFrom,
            priceTo: state.curve.priceTo,
          }),
        },
      };
      const text = call(JSON.stringify(request), module._kitchenplan_scenario_write);
      const written = JSON.parse(text);
      return written.failure !== undefined ? { error: written.failure } : { text };
    },
    // The last document's departments' table (0) or curve's points (1) as
    // a CSV file; empty when it has none.
    csv(kind) {
      return module.UTF8ToString(module._kitchenplan_csv(kind));
    },
    // What the curve's sample `index` of the last document tells.
    curveInfo(index) {
      return module.UTF8ToString(module._kitchenplan_curve_info(index));
    },
    // What the price `at` of the last document's curve over a price tells.
    priceInfo(at) {
      return module.UTF8ToString(module._kitchenplan_price_info(at));
    },
  };
}
