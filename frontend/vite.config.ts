import { defineConfig, type Plugin } from 'vitest/config';
import react from '@vitejs/plugin-react';

// The style sheet imports each font from its npm package; the build writes it under the page's own name.
const fontFileNames: Record<string, string> = {
  'Sora_300Light.ttf': 'Sora-Light.ttf',
  'Sora_400Regular.ttf': 'Sora-Regular.ttf',
  'Sora_500Medium.ttf': 'Sora-Medium.ttf',
  'Sora_600SemiBold.ttf': 'Sora-SemiBold.ttf',
  'IBMPlexMono_400Regular.ttf': 'IBMPlexMono-Regular.ttf',
  'IBMPlexMono_500Medium.ttf': 'IBMPlexMono-Medium.ttf',
};

// The fonts are asked for as the page starts, beside the script: found only at the first layout, each would arrive
// after the first paint and make the window lay out and paint the page again for its text.
function preloadFonts(): Plugin {
  const fonts = new Set(Object.values(fontFileNames).map((name) => `fonts/${name}`));
  return {
    name: 'quillmarsh-preload-fonts',
    apply: 'build',
    transformIndexHtml: {
      order: 'post',
      handler: (_html, context) =>
        Object.keys(context.bundle ?? {})
          .filter((file) => fonts.has(file))
          .sort()
          .map((file) => ({
            tag: 'link',
            attrs: { rel: 'preload', href: `/${file}`, as: 'font', type: 'font/ttf', crossorigin: '' },
            injectTo: 'head' as const,
          })),
    },
  };
}

export default defineConfig({
  plugins: [react(), preloadFonts()],
  build: {
    outDir: 'dist',
    emptyOutDir: true,
    // Fonts stay files: the window shell serves each one from the embedded table.
    assetsInlineLimit: 0,
    rolldownOptions: {
      output: {
        assetFileNames: (asset) => {
          const source = asset.originalFileNames[0] ?? asset.names[0] ?? '';
          const base = source.split('/').pop() ?? '';
          const font = fontFileNames[base];
          return font ? `fonts/${font}` : 'assets/[name]-[hash][extname]';
        },
      },
    },
  },
  test: {
    // Worker threads start faster than a process per file.
    pool: 'threads',
    // Components run in jsdom with Testing Library's cleanup after each test; pure modules run in node.
    projects: [
      {
        extends: true,
        test: { name: 'unit', environment: 'node', include: ['src/**/*.test.ts'] },
      },
      {
        extends: true,
        test: {
          name: 'dom',
          environment: 'jsdom',
          include: ['src/**/*.test.tsx'],
          setupFiles: ['src/test/setup-dom.ts'],
          // Rendering and typing in jsdom is slow on a loaded machine; no test here measures time.
          testTimeout: 20_000,
        },
      },
    ],
  },
});
