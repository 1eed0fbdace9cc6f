// @vitest-environment jsdom
// The pages' tables of commands, events and windows, and the window
// operations the host script sends, against the core's own, as the core's
// surface program prints them (tests/tools/core_surface.cpp).
// ctest runs this file with BV_CORE_SURFACE set to that program; without it
// only the pages' side is checked.
import { execFileSync } from 'node:child_process';
import { afterEach, describe, expect, it } from 'vitest';
import { COMMANDS } from './commandTable';
import { CORE_EVENTS } from './coreEvents';
import { WINDOW_LABELS } from './host';
import { installFakeHost, type FakeHost } from './testing/fakeHost';
import { openHostPage } from './testing/hostPage';

interface CoreCommand {
  runsOn?: 'ui' | 'background';
  lane?: string;
  args?: Record<string, string>;
}

interface CoreSurface {
  commands: Record<string, CoreCommand>;
  events: string[];
  windows: string[];
  windowOperations: string[];
}

const SURFACE_PROGRAM = process.env.BV_CORE_SURFACE;

function coreSurface(): CoreSurface {
  return JSON.parse(execFileSync(SURFACE_PROGRAM!, { encoding: 'utf8' })) as CoreSurface;
}

/** Every operation the host script posts for the page's own window. */
async function pagesWindowOperations(): Promise<string[]> {
  const page = openHostPage('pill');
  const win = page.host.window as unknown as Record<string, unknown>;
  const calls = Object.values(win).filter((value) => typeof value === 'function') as (() => unknown)[];
  await Promise.allSettled(calls.map((call) => call()));
  return page.posted.filter((message) => message.type === 'window').map((message) => String(message.op));
}

/** What the pages say of a command, in the core's terms. */
function pagesCommand(name: keyof typeof COMMANDS): CoreCommand {
  const entry: { runsOn: string; args: object } = COMMANDS[name];
  return { runsOn: entry.runsOn as CoreCommand['runsOn'], args: { ...entry.args } };
}

describe.runIf(SURFACE_PROGRAM)('the core and the pages name the same surface', () => {
  const core = SURFACE_PROGRAM ? coreSurface() : { commands: {}, events: [], windows: [], windowOperations: [] };

  it('the same commands', () => {
    expect(Object.keys(COMMANDS).sort()).toEqual(Object.keys(core.commands).sort());
  });

  it.each(Object.keys(COMMANDS) as (keyof typeof COMMANDS)[])(
    '%s: thread, argument keys and how they are read',
    (name) => {
      const { lane: _lane, ...coreSide } = core.commands[name] ?? {};
      expect(pagesCommand(name)).toStrictEqual(coreSide);
    },
  );

  it('the same events', () => {
    expect(Object.keys(CORE_EVENTS).sort()).toStrictEqual([...core.events].sort());
  });

  it('the same window labels', () => {
    expect([...WINDOW_LABELS]).toStrictEqual(core.windows);
  });

  it('the same operations on the page’s own window', async () => {
    expect((await pagesWindowOperations()).sort()).toStrictEqual([...core.windowOperations].sort());
  });
});

describe('the pages’ event table', () => {
  let fake: FakeHost;
  afterEach(() => fake?.uninstall());

  it.each(Object.entries(CORE_EVENTS))('%s is what its subscription listens to', (name, { subscribe }) => {
    fake = installFakeHost();
    const unsubscribe = (subscribe)(() => {});
    expect(fake.listenerCount(name)).toBe(1);
    unsubscribe();
  });
});
