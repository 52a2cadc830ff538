// Debian's chromium, headless, driven by puppeteer-core, with the page's
// built site on a local server: what the page test and the page timing
// script share. The flags keep the browser off the network, which is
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
async function open(site) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kitchenplan-chromium-'));
  const server = await serve(site);
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: FLAGS,
  });
  return {
    browser,
    url: server.url,
    // A page in the given locale (its decimal separator is the page's),
    // loaded and ready for typing.
    async newPage(locale = 'ru-RU', viewport = { width: 1366, height: 768 }) {
      const page = await browser.newPage();
      const errors = [];
      page.on('pageerror', (error) => errors.push(error.message));
      page.on('console', (message) => {
        if (message.type() === 'error') errors.push(message.text());
      });
      page.errors = errors;
      const session = await page.createCDPSession();
      await session.send('Emulation.setLocaleOverride', { locale });
      await page.setViewport(viewport);
      await page.goto(server.url);
      await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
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
