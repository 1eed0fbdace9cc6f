// React's `act` for the tests, over Preact's: an asynchronous callback is
// awaited and then one more task, as React does, so that promise chains the
// callback started (a click's command and the state it sets) have settled,
// and their renders and effects run, before the test looks. The task comes
// from Node's own timers, which the fake timers of a test leave alone.
import { setImmediate } from 'node:timers';
import { act as preactAct } from 'preact/test-utils';

const nextTask = () => new Promise<void>((resolve) => setImmediate(resolve));

export function act(callback: () => void): void;
export function act(callback: () => Promise<unknown>): Promise<void>;
export function act(callback: () => unknown): void | Promise<void> {
  let asynchronous = false;
  const done = preactAct(() => {
    const returned = callback();
    if (!(returned instanceof Promise)) return undefined;
    asynchronous = true;
    return returned.then(nextTask);
  });
  return asynchronous ? Promise.resolve(done) : undefined;
}
