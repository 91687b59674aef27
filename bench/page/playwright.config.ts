// The page benchmarks run with the browser tests' settings (one worker) from this folder, but in the full
// Debian Chromium drawing as it does for a user, as their figures always were, not the tests' headless shell.
// No import of '@playwright/test' here: it resolves from frontend/ only, where the shared config and fixture live.
import base from '../../frontend/playwright.config';

const runningAsRoot = typeof process.getuid === 'function' && process.getuid() === 0;

export default {
  ...base,
  testDir: '.',
  outputDir: 'test-results',
  use: {
    ...base.use,
    launchOptions: {
      executablePath: '/usr/bin/chromium',
      args: ['--disable-background-networking', '--disable-dev-shm-usage', ...(runningAsRoot ? ['--no-sandbox'] : [])],
    },
  },
};
