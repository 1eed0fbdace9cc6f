// The host script as the core runs it: `(<file>)(<label>)` before the page's
// own scripts, in a page that reaches the core through requests on its own
// origin. Each page opened here is a page of its own, with a fake `fetch`
// that records what the page posts, answers as the caller says, and holds
// the page's standing request for events until the test sends some.
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { BorvantaVoiceHost } from '../host';

const SCRIPT = readFileSync(join(dirname(fileURLToPath(import.meta.url)), '..', 'hostScript.js'), 'utf8');

export type Answer = (message: Record<string, unknown>) => Promise<unknown>;

export interface HostPage {
  host: BorvantaVoiceHost;
  /** The core's side: sends one record on the page's event stream and
   * resolves once the page has handed it out. */
  core: { deliver(event: string, payload: unknown): Promise<void>; moved(position: unknown): Promise<void> };
  posted: Record<string, unknown>[];
  /** The envelopes as they went out: load token, number, message. */
  envelopes: { page: string; seq: number; message: Record<string, unknown> }[];
  /** Answers the page's standing request for events with these records. */
  sendEvents(records: unknown[]): void;
  /** How many requests for events the page has made. */
  collects(): number;
  document: Document;
}

/** Runs the script the way the core composes each window's prelude. */
export function runHostScript(window: object, document: Document, label: string) {
  const prelude = `(${SCRIPT}\n)(${JSON.stringify(label)});`;
  // eslint-disable-next-line @typescript-eslint/no-implied-eval -- the core runs it as source text too
  new Function('window', 'document', prelude)(window, document);
}

const json = (body: unknown) => ({ ok: true, status: 200, json: async () => body });

/** What the core answers when a command fails: its message, as text. */
function failureText(failure: unknown): string {
  if (failure instanceof Error) return failure.message;
  if (failure && typeof failure === 'object' && 'message' in failure) return String(failure.message);
  return String(failure);
}

export function openHostPage(label = 'main', answer: Answer = async () => null): HostPage {
  const envelopes: HostPage['envelopes'] = [];
  const waiting: ((records: unknown[]) => void)[] = [];
  let collects = 0;
  const fetch = (address: string, init: { body: string }) => {
    if (address === '/bridge/events') {
      collects += 1;
      return new Promise((resolve) => waiting.push((records) => resolve(json(records))));
    }
    const envelope = JSON.parse(init.body);
    envelopes.push(envelope);
    const answered = answer(envelope.message);
    return answered.then(
      (value) => json({ value: value === undefined ? null : value }),
      (failure) => json({ error: failureText(failure) }),
    );
  };
  const onLoad: (() => void)[] = [];
  const window: Record<string, unknown> = {
    fetch,
    setTimeout: () => 0,
    addEventListener: (type: string, listener: () => void) => {
      if (type === 'load') onLoad.push(listener);
    },
  };
  const document = globalThis.document.implementation.createHTMLDocument('page');
  runHostScript(window, document, label);
  for (const listener of onLoad) listener();
  const sendEvents = (records: unknown[]) => waiting.shift()?.(records);
  // The page asks again once it has handed the records out; a macrotask
  // runs after that whole chain of promises.
  // A record with no request to answer would be lost, and a test that
  // expects it not to arrive would pass for the wrong reason.
  const stream = async (record: unknown) => {
    const answer = waiting.shift();
    if (!answer) throw new Error('the page has no request for events open');
    answer([record]);
    await new Promise((resolve) => globalThis.setTimeout(resolve, 0));
  };
  return {
    host: window.borvantaVoice as BorvantaVoiceHost,
    core: {
      deliver: (event, payload) => stream({ event, payload }),
      moved: (position) => stream({ moved: position }),
    },
    get posted() {
      return envelopes.map((envelope) => envelope.message);
    },
    envelopes,
    sendEvents,
    collects: () => collects,
    document,
  };
}
