// Lint rules of the page: the recommended JavaScript and TypeScript sets everywhere, React's hook rules over
// the page's own sources (the browser tests' fixtures have a `use` of their own that is no React hook), and a
// function-length limit over the page's sources.
import js from '@eslint/js';
import tseslint from 'typescript-eslint';
import reactHooks from 'eslint-plugin-react-hooks';
import globals from 'globals';

export default tseslint.config(
  { ignores: ['dist/', 'node_modules/', 'playwright-report/', 'test-results/'] },
  js.configs.recommended,
  ...tseslint.configs.recommended,
  { files: ['src/**/*.{ts,tsx}'], ...reactHooks.configs.flat.recommended },
  {
    languageOptions: { globals: { ...globals.browser, ...globals.node } },
    rules: {
      // An argument a component or callback must accept but does not read is named with a leading underscore.
      '@typescript-eslint/no-unused-vars': ['error', { argsIgnorePattern: '^_', varsIgnorePattern: '^_' }],
    },
  },
  {
    // A function fits on a screen, as the C++ side's 80-line limit holds it there: a longer component keeps its
    // state in a hook or reducer beside it and draws each section as a component of its own. Tests (and their
    // fixtures) read best as one block per behaviour, so they stand outside the rule.
    files: ['src/**/*.{ts,tsx}'],
    ignores: ['src/**/*.test.{ts,tsx}', 'src/test/**'],
    rules: {
      'max-lines-per-function': ['error', { max: 80, skipBlankLines: true, skipComments: true }],
    },
  },
);
