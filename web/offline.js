// Keeps the site for use without the network and lets it be installed
// (sw.js). Registered once the page has loaded, so that the worker's own
// downloads never slow the first visit. Service workers run on http(s)
// and localhost only; opened as a file the page goes without.
if ('serviceWorker' in navigator && location.protocol !== 'file:') {
  addEventListener('load', () => {
    navigator.serviceWorker.register('sw.js').catch((error) => console.warn(`kitchenplan: no offline copy: ${error.message}`));
  });
}
