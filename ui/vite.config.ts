import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';
import { createLogger } from 'vite';
import { defineConfig, type Plugin } from 'vitest/config';

const page = (file: string) => fileURLToPath(new URL(file, import.meta.url));

/**
 * Serves the Inter font at the address the style sheet names, taken from its
 * npm package when the pages are built or served; nothing is fetched at run
 * time and the font file is not kept in the repository.
 */
const FONT_ADDRESS = 'fonts/inter-latin.woff2';

function interFont(): Plugin {
  const address = FONT_ADDRESS;
  const source = () =>
    readFileSync(
      createRequire(import.meta.url).resolve('@fontsource-variable/inter/files/inter-latin-wght-normal.woff2'),
    );
  return {
    name: 'borvanta-inter-font',
    configureServer(server) {
      server.middlewares.use(`/${address}`, (_request, response) => {
        response.setHeader('Content-Type', 'font/woff2');
        response.end(source());
      });
    },
    generateBundle() {
      this.emitFile({ type: 'asset', fileName: address, source: source() });
    },
  };
}

/** Vite cannot see the font at its address before the plugin above emits it, and says so on every build. */
function loggerWithoutFontNotice() {
  const logger = createLogger();
  const warnOnce = logger.warnOnce.bind(logger);
  logger.warnOnce = (message, options) => {
    if (!message.includes(`/${FONT_ADDRESS} referenced`)) warnOnce(message, options);
  };
  return logger;
}

export default defineConfig({
  // The pages are served from the core's custom scheme origin, so every asset
  // is addressed from the origin root.
  base: '/',
  plugins: [interFont()],
  customLogger: loggerWithoutFontNotice(),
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
      // The code both pages load (React, the bridge) gets a name that says so;
      // a screen loaded on demand keeps its own name.
      output: {
        chunkFileNames: (chunk) => (chunk.isDynamicEntry ? 'assets/[name]-[hash].js' : 'assets/shared-[hash].js'),
      },
      // The component and icon packages mark their modules "use client" for
      // server-rendering frameworks; a plain bundle drops the mark, as it should.
      onwarn(warning, warn) {
        if (warning.code !== 'MODULE_LEVEL_DIRECTIVE') warn(warning);
      },
    },
  },
  test: {
    include: ['src/**/*.test.{ts,tsx}'],
    environment: 'node',
    benchmark: { include: ['bench/**/*.bench.ts'] },
  },
});
