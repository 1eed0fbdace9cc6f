// The host script as the core runs it: `(<file>)(<label>)` before the page's
// own scripts, in a page whose window has a script message handler. Each
// page opened here is a page of its own, with a fake handler that records
// what the page posts and answers as the caller says.
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { BorvantaVoiceHost } from '../host';

const SCRIPT = readFileSync(join(dirname(fileURLToPath(import.meta.url)), '..', 'hostScript.js'), 'utf8');

export type Answer = (message: Record<string, unknown>) => Promise<unknown>;

export interface HostPage {
  host: BorvantaVoiceHost;
  core: { deliver(event: string, payload: unknown): void; moved(position: unknown): void };
  posted: Record<string, unknown>[];
  document: Document;
}

/** Runs the script the way the core composes each window's prelude. */
export function runHostScript(window: object, document: Document, label: string) {
  const prelude = `(${SCRIPT}\n)(${JSON.stringify(label)});`;
  new Function('window', 'document', prelude)(window, document);
}

export function openHostPage(label = 'main', answer: Answer = async () => null): HostPage {
  const posted: Record<string, unknown>[] = [];
  const window: Record<string, unknown> = {
    webkit: {
      messageHandlers: {
        borvantaVoice: {
          postMessage: (message: Record<string, unknown>) => {
            posted.push(message);
            return answer(message);
          },
        },
      },
    },
  };
  const document = globalThis.document.implementation.createHTMLDocument('page');
  runHostScript(window, document, label);
  return {
    host: window.borvantaVoice as BorvantaVoiceHost,
    core: window.__bvCore as HostPage['core'],
    posted,
    document,
  };
}
