import type { PassWorker } from './budgetedPass';
import type { PassReply, PassRequest } from './passWorker';

/** A pass worker on a thread of its own; undefined where the page cannot make one. */
export function startThreadWorker(): PassWorker | undefined {
  if (typeof Worker === 'undefined') return undefined;
  const worker = new Worker(new URL('./passWorker.ts', import.meta.url), { type: 'module' });
  const send = (request: PassRequest) => worker.postMessage(request);
  const failed = (reject: (reason: unknown) => void) => (event: ErrorEvent) => reject(new Error(event.message));
  return {
    run: (job) =>
      new Promise((resolve, reject) => {
        worker.onmessage = ({ data }: MessageEvent<PassReply>) => {
          if (data.kind === 'ran') resolve(data.text);
        };
        worker.onerror = failed(reject);
        send({ kind: 'run', job: { text: job.text, dictionary: [...job.dictionary], snippets: [...job.snippets] } });
      }),
    probe: (text, rules, finished) =>
      new Promise((resolve, reject) => {
        worker.onmessage = ({ data }: MessageEvent<PassReply>) => {
          if (data.kind === 'probed') finished(data.id);
          if (data.kind === 'probeDone') resolve();
        };
        worker.onerror = failed(reject);
        send({ kind: 'probe', text, rules: [...rules] });
      }),
    end: () => worker.terminate(),
  };
}
