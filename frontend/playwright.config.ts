import { defineConfig } from '@playwright/test';

// Debian's Chromium, never a downloaded browser: its headless shell, which draws pages without the browser's
// windows and bars around them, for far less CPU time. One worker: the dev server listens on fixed ports.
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
      executablePath: '/usr/bin/chromium-headless-shell',
      args: [
        '--disable-background-networking',
        // Drawn in software rather than on the emulated GPU: the same layout for less CPU time.
        '--disable-gpu',
        ...(runningAsRoot ? ['--no-sandbox'] : []),
      ],
    },
  },
});
