import { execFileSync } from 'node:child_process';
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

/**
 * The program's logos, drawn as one SVG mark with a colour sheet per
 * variant in src/assets/logo, rendered to PNG with rsvg-convert (Debian's
 * librsvg2-bin) when the pages are built or served. Only the sources are
 * kept in the repository.
 */
const LOGO_DIR = page('./src/assets/logo/');
const LOGOS = [
  // The pill's logo, one per theme family, sharp at twice the pill's size.
  { address: 'borvanta-icon.png', colours: 'borvanta-icon.css', pixels: 128 },
  { address: 'borvanta-icon-mono-light.png', colours: 'borvanta-icon-mono-light.css', pixels: 128 },
  { address: 'borvanta-icon-nord.png', colours: 'borvanta-icon-nord.css', pixels: 128 },
  // The main window's mark, on a transparent background.
  { address: 'logo-t.png', colours: 'logo-t.css', pixels: 256 },
  // The welcome screen's square mark, on the pill's own tile.
  { address: 'logo-t-square.png', colours: 'borvanta-icon.css', pixels: 72 },
] as const;

function renderLogo(logo: (typeof LOGOS)[number]): Buffer {
  const size = String(logo.pixels);
  try {
    return execFileSync('rsvg-convert', ['-w', size, '-h', size, '-s', LOGO_DIR + logo.colours, LOGO_DIR + 'mark.svg'], {
      maxBuffer: 16 * 1024 * 1024,
    });
  } catch (failure) {
    const reason = failure instanceof Error ? failure.message : String(failure);
    throw new Error(`rendering ${logo.address} needs rsvg-convert (package librsvg2-bin): ${reason}`, { cause: failure });
  }
}

function logoImages(): Plugin {
  return {
    name: 'borvanta-logos',
    configureServer(server) {
      for (const logo of LOGOS) {
        server.middlewares.use(`/${logo.address}`, (_request, response) => {
          response.setHeader('Content-Type', 'image/png');
          response.end(renderLogo(logo));
        });
      }
    },
    generateBundle() {
      for (const logo of LOGOS) this.emitFile({ type: 'asset', fileName: logo.address, source: renderLogo(logo) });
    },
  };
}

/**
 * The host script is not a module of the pages: the core reads it from the
 * bundle and runs it in every page before the page's own scripts.
 */
const HOST_SCRIPT_ADDRESS = 'bridge/host.js';

function hostScript(): Plugin {
  return {
    name: 'borvanta-host-script',
    generateBundle() {
      this.emitFile({
        type: 'asset',
        fileName: HOST_SCRIPT_ADDRESS,
        source: readFileSync(page('./src/bridge/hostScript.js'), 'utf8'),
      });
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
  plugins: [interFont(), logoImages(), hostScript()],
  customLogger: loggerWithoutFontNotice(),
  // JSX through esbuild alone: the React plugin only adds fast refresh, which
  // the embedded pages never use.
  esbuild: { jsx: 'automatic' },
  build: {
    outDir: 'dist',
    emptyOutDir: true,
    // Each page loads only the styles of what it draws: the pill its own and
    // the theme's, a settings tab its sheet when it is first opened. The
    // theme sheet is in both, so a theme change reaches both windows alike.
    cssCodeSplit: true,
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
