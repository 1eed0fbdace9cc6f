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

const preactInPlaceOfReact = [
  // The tests' React adds the `act` they use (src/testing/reactInTests.js).
  { find: /^react$/, replacement: process.env.VITEST ? page('./src/testing/reactInTests.js') : 'preact/compat' },
  { find: /^react\/jsx-runtime$/, replacement: 'preact/compat/jsx-runtime' },
  { find: /^react\/jsx-dev-runtime$/, replacement: 'preact/compat/jsx-dev-runtime' },
  { find: /^react-dom$/, replacement: 'preact/compat' },
  { find: /^react-dom\/client$/, replacement: 'preact/compat/client' },
];

export default defineConfig({
  // The pages are served from the core's custom scheme origin, so every asset
  // is addressed from the origin root.
  base: '/',
  plugins: [interFont(), logoImages(), hostScript()],
  customLogger: loggerWithoutFontNotice(),
  // JSX through esbuild alone: the React plugin only adds fast refresh, which
  // the embedded pages never use.
  esbuild: { jsx: 'automatic' },
  // The pages, the component and icon packages and the store are written
  // against React's interface and run on Preact's compatibility layer: a
  // runtime a tenth of the size, which the page process (its script
  // compilers off) links and runs in a fraction of React's time at every
  // start. Exact names only, so that "react-remove-scroll" and the like stay
  // themselves.
  resolve: { alias: preactInPlaceOfReact },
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
    // The unit stage runs these beside every other test of the program at
    // once; the few cases over big lists then take several times their
    // usual second or two.
    testTimeout: 20_000,
    // Packages written against React go through the bundler in tests too, so
    // that they meet Preact as they do in the pages rather than Node loading
    // React itself.
    server: {
      deps: {
        inline: [/zustand/, /radix-ui/, /@floating-ui\/react-dom/, /lucide-react/, /react-remove-scroll/, /use-callback-ref/, /use-sidecar/, /react-style-singleton/],
      },
    },
    // Under Node these packages would load their CommonJS builds, whose
    // require of React no alias reaches; the pages use their module builds.
    alias: [
      { find: /^lucide-react$/, replacement: 'lucide-react/dist/esm/lucide-react.mjs' },
      {
        find: /^(react-remove-scroll|react-remove-scroll-bar|react-style-singleton|use-callback-ref|use-sidecar)$/,
        replacement: '$1/dist/es2015/index.js',
      },
    ],
    benchmark: { include: ['bench/**/*.bench.ts'] },
  },
});
