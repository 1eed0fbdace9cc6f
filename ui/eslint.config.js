// The pages' linter: the TypeScript rules, type-aware, and the rules of
// hooks. Runs in the tests with no warning allowed.
import js from '@eslint/js';
import reactHooks from 'eslint-plugin-react-hooks';
import tseslint from 'typescript-eslint';

export default tseslint.config(
  { ignores: ['dist/**', 'node_modules/**'] },
  js.configs.recommended,
  ...tseslint.configs.recommendedTypeChecked,
  reactHooks.configs.flat.recommended,
  {
    languageOptions: {
      parserOptions: { projectService: true, tsconfigRootDir: import.meta.dirname },
    },
    rules: {
      // Callbacks are written as methods of the props and options types
      // (onChange(value): void), and stores hand out arrow functions: a
      // method passed on unbound is how these are meant to be used.
      '@typescript-eslint/unbound-method': 'off',
      // Unused names are the compiler's to report (noUnusedLocals), except
      // arguments named with a leading underscore, which say "not needed".
      '@typescript-eslint/no-unused-vars': ['error', { argsIgnorePattern: '^_', varsIgnorePattern: '^_' }],
    },
  },
  {
    // The dictation engine and the text passes run in either page and in a
    // worker: no page, no component and no React.
    files: ['src/dictation/**', 'src/textPasses/**'],
    rules: {
      'no-restricted-imports': [
        'error',
        {
          patterns: [
            { group: ['react', 'react-dom', 'react/*', 'react-dom/*'], message: 'The engine is framework-free.' },
            { group: ['**/pages/**', '**/components/**', '**/components'], message: 'The engine does not know the pages.' },
          ],
        },
      ],
    },
  },
  {
    // Tests read parsed JSON and stand in for hosts and stores, where the
    // checks against untyped values would only ask for casts; a test's
    // unawaited promise is still an error.
    files: ['**/*.test.{ts,tsx}', 'src/**/testing/**', 'bench/**'],
    rules: {
      '@typescript-eslint/require-await': 'off',
      '@typescript-eslint/no-unsafe-argument': 'off',
      '@typescript-eslint/no-unsafe-assignment': 'off',
      '@typescript-eslint/no-unsafe-call': 'off',
      '@typescript-eslint/no-unsafe-member-access': 'off',
      '@typescript-eslint/no-unsafe-return': 'off',
    },
  },
  {
    // The host script and the boot scripts run in the pages before any
    // module; they are plain browser JavaScript.
    files: ['**/*.js'],
    ...tseslint.configs.disableTypeChecked,
  },
  {
    files: ['public/**/*.js', 'src/**/*.js'],
    languageOptions: {
      globals: {
        window: 'readonly',
        document: 'readonly',
        localStorage: 'readonly',
        console: 'readonly',
        Element: 'readonly',
        HTMLAnchorElement: 'readonly',
      },
    },
  },
);
