// A stand-in for the object the core injects, for page and bridge tests. It
// records every command, answers through a reply function the test chooses,
// and relays emitted events to every listener, as the core does.

import { vi } from 'vitest';
import type { BorvantaVoiceHost, PhysicalPosition, WindowLabel } from '../host';

export interface Invocation {
  command: string;
  args: Record<string, unknown> | undefined;
}

export type Reply = (command: string, args: Record<string, unknown> | undefined) => unknown;

export interface FakeHost {
  host: BorvantaVoiceHost;
  invocations: Invocation[];
  /** Delivers an event to this page's listeners, as the core would. */
  fire(event: string, payload?: unknown): void;
  listenerCount(event: string): number;
  /** Sends the window's moved notification. */
  move(position: PhysicalPosition): void;
  window: {
    minimize: ReturnType<typeof vi.fn>;
    toggleMaximize: ReturnType<typeof vi.fn>;
    close: ReturnType<typeof vi.fn>;
    startDragging: ReturnType<typeof vi.fn>;
    setShape: ReturnType<typeof vi.fn>;
    setOpacity: ReturnType<typeof vi.fn>;
    rendered: ReturnType<typeof vi.fn>;
  };
  uninstall(): void;
}

/** Answers every command with null, as the core does for commands that return nothing. */
const replyNull: Reply = () => null;

/** A reply that fails every command with the given core message. */
export function failWith(message: string): Reply {
  return () => Promise.reject(new Error(message));
}

export function installFakeHost(options: { label?: WindowLabel; reply?: Reply } = {}): FakeHost {
  const reply = options.reply ?? replyNull;
  const invocations: Invocation[] = [];
  const listeners = new Map<string, Set<(payload: unknown) => void>>();
  const movedHandlers = new Set<(position: PhysicalPosition) => void>();

  const fire = (event: string, payload: unknown = null) => {
    for (const handler of [...(listeners.get(event) ?? [])]) handler(payload);
  };

  const windowOps = {
    minimize: vi.fn(async () => {}),
    toggleMaximize: vi.fn(async () => {}),
    close: vi.fn(async () => {}),
    startDragging: vi.fn(async () => {}),
    setShape: vi.fn(async () => {}),
    setOpacity: vi.fn(async () => {}),
    rendered: vi.fn(async () => {}),
  };

  const host: BorvantaVoiceHost = {
    async invoke(command, args) {
      invocations.push({ command, args });
      return reply(command, args);
    },
    listen(event, handler) {
      const set = listeners.get(event) ?? new Set();
      set.add(handler);
      listeners.set(event, set);
      return () => set.delete(handler);
    },
    async emit(event, payload) {
      fire(event, payload ?? null);
    },
    window: {
      label: options.label ?? 'main',
      ...windowOps,
      scaleFactor: async () => 1.25,
      onMoved(handler) {
        movedHandlers.add(handler);
        return () => movedHandlers.delete(handler);
      },
    },
    clipboard: {
      readText: async () => '',
      writeText: async () => {},
    },
  };

  window.borvantaVoice = host;

  return {
    host,
    invocations,
    fire,
    listenerCount: (event) => listeners.get(event)?.size ?? 0,
    move: (position) => movedHandlers.forEach((handler) => handler(position)),
    window: windowOps,
    uninstall: () => {
      delete window.borvantaVoice;
    },
  };
}
