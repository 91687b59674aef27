import { defineConfig } from '@playwright/test';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

// Debian's Chromium, never a downloaded browser. One worker: the dev server listens on fixed ports.
const runningAsRoot = typeof process.getuid === 'function' && process.getuid() === 0;

export default defineConfig({
  testDir: 'e2e',
  workers: 1,
  fullyParallel: false,
  // The HTML reporter opens a report server on failure.
  reporter: 'list',
  outputDir: 'test-results',
  timeout: 60_000,
  expect: { timeout: 10_000 },
  use: {
    browserName: 'chromium',
    headless: true,
    viewport: { width: 1280, height: 800 },
    launchOptions: {
      // /usr/bin/chromium, less the omnibox popups (see the script).
      executablePath: path.join(path.dirname(fileURLToPath(import.meta.url)), 'e2e/chromium.sh'),
      args: [
        '--disable-background-networking',
        // Drawn in software rather than on the emulated GPU: the same layout for less CPU time.
        '--disable-gpu',
        // The Debian wrapper's /dev/shm probe misfires here.
        '--disable-dev-shm-usage',
        ...(runningAsRoot ? ['--no-sandbox'] : []),
      ],
    },
  },
});
