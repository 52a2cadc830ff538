// Debian's chromium or firefox-esr, headless, driven by puppeteer-core,
// with the page's built site on a local server: what the page tests and the
// page timing script share. The flags keep the browser off the network, which is
// closed here, and a fresh profile folder keeps runs apart.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { serve } = require('./server.js');

const FLAGS = [
  '--headless',
  '--no-sandbox',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

// Starts the browser and the server of `site`; resolves to
// { browser, url, newPage(locale, viewport), close() }.
// Firefox ESR, as Debian has it, over WebDriver BiDi: off the network too,
// and in Russian where it has the words (Intl's separator follows).
const FIREFOX_PREFS = {
  'network.dns.disableIPv6': true,
  'app.update.enabled': false,
  'browser.shell.checkDefaultBrowser': false,
  'datareporting.policy.dataSubmissionEnabled': false,
  'intl.locale.requested': 'ru-RU',
  'intl.accept_languages': 'ru-RU, ru',
  // The page's service worker would answer from its cache what a test
  // holds back or refuses on the server; it is checked in Chromium.
  'dom.serviceWorkers.enabled': false,
};

// `name` is 'chromium' (the default) or 'firefox'.
async function launch(name, profile) {
  if (name === 'firefox') {
    return puppeteer.launch({
      browser: 'firefox',
      executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr',
      headless: true,
      userDataDir: profile,
      extraPrefsFirefox: FIREFOX_PREFS,
    });
  }
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: FLAGS,
  });
}

async function open(site, name = 'chromium') {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), `kitchenplan-${name}-`));
  const server = await serve(site);
  const browser = await launch(name, profile);
  return {
    browser,
    name,
    url: server.url,
    hold: server.hold,
    refuse: server.refuse,
    // The server stopped: the network gone, for the offline check.
    stopServer: server.close,
    // A page in the given locale (its decimal separator is the page's; in
    // Firefox, the profile's), loaded and ready for typing unless `wait`
    // is false. Its requests go past the site's service worker (the server's
    // answers are the page's, held back or refused), unless `serviceWorker`.
    async newPage(
      locale = 'ru-RU',
      viewport = { width: 1366, height: 768 },
      { url = server.url, wait = true, serviceWorker = false } = {},
    ) {
      const page = await browser.newPage();
      const errors = [];
      page.on('pageerror', (error) => errors.push(error.message));
      page.on('console', (message) => {
        if (message.type() === 'error') errors.push(message.text());
      });
      page.errors = errors;
      if (name === 'chromium') {
        const session = await page.createCDPSession();
        await session.send('Emulation.setLocaleOverride', { locale });
        if (!serviceWorker) await page.setBypassServiceWorker(true);
      }
      await page.setViewport(viewport);
      await page.goto(url);
      if (wait) await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
      return page;
    },
    async close() {
      await browser.close();
      await server.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

module.exports = { open };
