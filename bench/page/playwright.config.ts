// The page benchmarks run with the browser tests' settings (Debian's Chromium, one worker) from this folder.
// No import of '@playwright/test' here: it resolves from frontend/ only, where the shared config and fixture live.
import base from '../../frontend/playwright.config';

export default { ...base, testDir: '.', outputDir: 'test-results' };
