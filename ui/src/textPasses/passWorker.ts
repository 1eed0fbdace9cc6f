// The text passes on a worker's thread, so that the page can end them (see
// budgetedPass.ts). Only this page's own code runs here.
import { applyDictionary } from './applyDictionary';
import { runPassesHere, type IdentifiedRule, type PassJob } from './budgetedPass';

export type PassRequest =
  | { kind: 'run'; job: PassJob }
  | { kind: 'probe'; text: string; rules: IdentifiedRule[] };

export type PassReply = { kind: 'ran'; text: string } | { kind: 'probed'; id: string } | { kind: 'probeDone' };

interface WorkerScope {
  onmessage: ((event: MessageEvent<PassRequest>) => void) | null;
  postMessage(reply: PassReply): void;
}

const scope = globalThis as unknown as WorkerScope;

scope.onmessage = ({ data }) => {
  if (data.kind === 'run') {
    scope.postMessage({ kind: 'ran', text: runPassesHere(data.job) });
    return;
  }
  for (const rule of data.rules) {
    applyDictionary(data.text, [rule]);
    scope.postMessage({ kind: 'probed', id: rule.id });
  }
  scope.postMessage({ kind: 'probeDone' });
};
