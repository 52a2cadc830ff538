// The calculation and the analysis, in WebAssembly: one call takes the
// grid's texts and the what-if settings and returns everything to show
// (the request and the document are described in tools/view_json.h).

// Loads kitchenplan-core.wasm from beside the page; `KitchenplanCore` comes
// from kitchenplan-core.js, loaded before this module. The page's head has
// already begun to fetch and compile the code (`kitchenplanCoreCode`), so
// that it compiles while the page is read and shown rather than after its
// scripts; without that start, the runtime fetches it itself.
export async function loadCore() {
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
    // The last document's departments' table (0) or curve's points (1) as
    // a CSV file; empty when it has none.
    csv(kind) {
      return module.UTF8ToString(module._kitchenplan_csv(kind));
    },
    // What the curve's sample `index` of the last document tells.
    curveInfo(index) {
      return module.UTF8ToString(module._kitchenplan_curve_info(index));
    },
  };
}
