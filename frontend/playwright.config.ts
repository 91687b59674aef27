import { defineConfig } from '@playwright/test';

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
      executablePath: '/usr/bin/chromium',
      args: [
        '--disable-background-networking',
        // The Debian wrapper's /dev/shm probe misfires here.
        '--disable-dev-shm-usage',
        ...(runningAsRoot ? ['--no-sandbox'] : []),
      ],
    },
  },
});
