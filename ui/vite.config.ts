import { fileURLToPath } from 'node:url';
import { defineConfig } from 'vitest/config';

const page = (file: string) => fileURLToPath(new URL(file, import.meta.url));

export default defineConfig({
  // The pages are served from the core's custom scheme origin, so every asset
  // is addressed from the origin root.
  base: '/',
  // JSX through esbuild alone: the React plugin only adds fast refresh, which
  // the embedded pages never use.
  esbuild: { jsx: 'automatic' },
  build: {
    outDir: 'dist',
    emptyOutDir: true,
    // Both windows share one style sheet, so a theme or rule change reaches
    // the pill and the main window alike.
    cssCodeSplit: false,
    rollupOptions: {
      input: {
        main: page('./index.html'),
        pill: page('./pill.html'),
      },
      // The code both pages load (React, the bridge) gets a name that says so.
      output: { chunkFileNames: 'assets/shared-[hash].js' },
    },
  },
  test: {
    include: ['src/**/*.test.{ts,tsx}'],
    environment: 'node',
  },
});
