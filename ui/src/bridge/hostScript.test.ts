// @vitest-environment jsdom
// The host script as the core runs it, each test in a page of its own
// (testing/hostPage.ts).
import { describe, expect, it, vi } from 'vitest';
import type { BorvantaVoiceHost } from './host';
import { openHostPage, runHostScript, type HostPage } from './testing/hostPage';

describe('installing', () => {
  it.each(['main', 'pill'])('tells the page it is in the %s window', (label) => {
    expect(openHostPage(label).host.window.label).toBe(label);
  });

  it('leaves a page that cannot make requests alone', () => {
    const window: Record<string, unknown> = {};
    runHostScript(window, globalThis.document.implementation.createHTMLDocument(), 'main');
    expect(window).toStrictEqual({});
  });

  it('keeps the first host when run twice', () => {
    const page = openHostPage('pill');
    const window = { fetch: vi.fn(), borvantaVoice: page.host };
    runHostScript(window, page.document, 'main');
    expect(window.borvantaVoice.window.label).toBe('pill');
  });

  it('cannot be replaced or changed by the page', () => {
    const { host } = openHostPage();
    expect(Object.isFrozen(host)).toBe(true);
    expect(Object.isFrozen(host.window)).toBe(true);
    expect(Object.isFrozen(host.clipboard)).toBe(true);
  });
});

describe('commands', () => {
  it('posts the command with its arguments and resolves with the answer', async () => {
    const page = openHostPage('main', async () => ['Mic']);
    await expect(page.host.invoke('list_audio_devices', { x: 1 })).resolves.toEqual(['Mic']);
    expect(page.posted).toStrictEqual([{ type: 'invoke', command: 'list_audio_devices', args: { x: 1 } }]);
  });

  it('sends an empty object for absent arguments and gives null for no answer', async () => {
    const page = openHostPage('main', async () => undefined);
    await expect(page.host.invoke('stop_recording')).resolves.toBeNull();
    expect(page.posted[0].args).toStrictEqual({});
  });

  it.each([
    ['a message text', 'Groq: Invalid or unauthorized API key'],
    ['an Error', new Error('Groq: Invalid or unauthorized API key')],
    ['an object with a message', { message: 'Groq: Invalid or unauthorized API key' }],
  ])('rejects with an Error carrying the core’s message when the answer is %s', async (_, failure) => {
    // The core's answers are not always Errors; that is the case under test.
    // eslint-disable-next-line @typescript-eslint/prefer-promise-reject-errors
    const page = openHostPage('main', () => Promise.reject(failure));
    await expect(page.host.invoke('transcribe_remote', {})).rejects.toThrow(
      new Error('Groq: Invalid or unauthorized API key'),
    );
  });
});

describe('arguments the core cannot take', () => {
  const nested = (levels: number) => {
    let value: unknown = 'bottom';
    for (let i = 0; i < levels; i++) value = [value];
    return value;
  };
  const cyclic: Record<string, unknown> = {};
  cyclic.self = cyclic;

  it.each([
    ['a function', { callback: () => 1 }, 'cannot send a function to the core'],
    ['a symbol', { id: Symbol('x') }, 'cannot send a symbol to the core'],
    ['a BigInt', { n: 10n }, 'cannot send a BigInt to the core'],
    ['50,000 levels of nesting', { deep: nested(50_000) }, 'cannot send values nested more than 100 deep to the core'],
    ['a value that contains itself', cyclic, 'cannot send a value that contains itself to the core'],
  ])('rejects %s at once, without posting', async (_, args, message) => {
    const page = openHostPage();
    await expect(page.host.invoke('save_settings', args)).rejects.toThrow(new Error(message));
    expect(page.posted).toStrictEqual([]);
  });

  it('rejects when the transport throws instead of answering', async () => {
    const page = openHostPage('main', () => {
      throw new DOMException('The object can not be cloned.', 'DataCloneError');
    });
    await expect(page.host.emit('bv:settings-changed', { at: new Date(0) })).rejects.toThrow(
      'The object can not be cloned.',
    );
  });

  it('still sends the same object in two places and ninety-nine levels', async () => {
    const shared = { a: 1 };
    const page = openHostPage();
    await expect(page.host.invoke('save_settings', { x: shared, y: shared, deep: nested(98) })).resolves.toBeNull();
    expect(page.posted).toHaveLength(1);
  });
});

describe('events', () => {
  it('hands out the records of each answer in order, then asks again', async () => {
    const page = openHostPage('pill');
    const seen: unknown[] = [];
    page.host.listen('recording:level', (level) => seen.push(['level', level]));
    page.host.window.onMoved((position) => seen.push(['moved', position]));
    expect(page.collects()).toBe(1);

    page.sendEvents([
      { event: 'recording:level', payload: 0.5 },
      { moved: { x: 3, y: 4 } },
      { event: 'recording:level', payload: 0.7 },
    ]);
    await vi.waitFor(() => expect(page.collects()).toBe(2));
    expect(seen).toEqual([
      ['level', 0.5],
      ['moved', { x: 3, y: 4 }],
      ['level', 0.7],
    ]);
  });

  it('numbers each load’s messages in the order they go out', async () => {
    const page = openHostPage();
    await Promise.all([page.host.invoke('a'), page.host.emit('b'), page.host.invoke('c')]);
    expect(page.envelopes.map((e) => e.seq)).toEqual([0, 1, 2]);
    expect(new Set(page.envelopes.map((e) => e.page)).size).toBe(1);

    const reloaded = openHostPage();
    await reloaded.host.invoke('a');
    expect(reloaded.envelopes[0].seq).toBe(0);
    expect(reloaded.envelopes[0].page).not.toBe(page.envelopes[0].page);
  });

  it('delivers each event to its listeners until they unsubscribe', async () => {
    const { host, core } = openHostPage();
    const level = vi.fn();
    const other = vi.fn();
    const unsubscribe = host.listen('recording:level', level);
    host.listen('hotkey:down', other);

    await core.deliver('recording:level', 0.5);
    unsubscribe();
    await core.deliver('recording:level', 0.7);

    expect(level.mock.calls).toEqual([[0.5]]);
    expect(other).not.toHaveBeenCalled();
  });

  it('keeps delivering to the other listeners when one throws', async () => {
    const { host, core } = openHostPage();
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    const after = vi.fn();
    host.listen('bv:settings-changed', () => {
      throw new Error('listener broke');
    });
    host.listen('bv:settings-changed', after);

    await core.deliver('bv:settings-changed', null);

    expect(after).toHaveBeenCalledWith(null);
    expect(error).toHaveBeenCalledOnce();
    error.mockRestore();
  });

  it('posts a page event with null for an absent payload and resolves with nothing', async () => {
    const page = openHostPage();
    await expect(page.host.emit('bv:stats-changed')).resolves.toBeUndefined();
    await page.host.emit('bv:transcript-added', { id: 't1' });
    expect(page.posted).toStrictEqual([
      { type: 'emit', event: 'bv:stats-changed', payload: null },
      { type: 'emit', event: 'bv:transcript-added', payload: { id: 't1' } },
    ]);
  });
});

describe('the page’s own window', () => {
  it.each([
    ['minimize', (h: BorvantaVoiceHost) => h.window.minimize(), { op: 'minimize' }],
    ['toggleMaximize', (h: BorvantaVoiceHost) => h.window.toggleMaximize(), { op: 'toggleMaximize' }],
    ['close', (h: BorvantaVoiceHost) => h.window.close(), { op: 'close' }],
    ['startDragging', (h: BorvantaVoiceHost) => h.window.startDragging(), { op: 'startDragging' }],
    [
      'setShape',
      (h: BorvantaVoiceHost) => h.window.setShape({ x: 1, y: 2, width: 3, height: 4, radius: 5 }),
      { op: 'setShape', rect: { x: 1, y: 2, width: 3, height: 4, radius: 5 } },
    ],
    ['setShape(null)', (h: BorvantaVoiceHost) => h.window.setShape(null), { op: 'setShape', rect: null }],
    ['setOpacity', (h: BorvantaVoiceHost) => h.window.setOpacity(0.3), { op: 'setOpacity', opacity: 0.3 }],
    ['rendered', (h: BorvantaVoiceHost) => h.window.rendered(), { op: 'rendered' }],
  ])('%s posts its operation and resolves with nothing', async (_, run, expected) => {
    const page = openHostPage('main', async () => null);
    await expect(run(page.host)).resolves.toBeUndefined();
    expect(page.posted).toStrictEqual([{ type: 'window', ...expected }]);
  });

  it('asks the core for the scale factor', async () => {
    const page = openHostPage('pill', async () => 1.5);
    await expect(page.host.window.scaleFactor()).resolves.toBe(1.5);
    expect(page.posted).toStrictEqual([{ type: 'window', op: 'scaleFactor' }]);
  });

  it('passes window moves from the core to the page until it unsubscribes', async () => {
    const { host, core } = openHostPage('pill');
    const moved = vi.fn();
    const unsubscribe = host.window.onMoved(moved);
    await core.moved({ x: 100, y: 200 });
    unsubscribe();
    await core.moved({ x: 0, y: 0 });
    expect(moved.mock.calls).toEqual([[{ x: 100, y: 200 }]]);
  });
});

describe('the clipboard', () => {
  it.each([
    ['text', 'copied', 'copied'],
    ['nothing', null, ''],
  ])('reads %s as text', async (_, answer, expected) => {
    const page = openHostPage('main', async () => answer);
    await expect(page.host.clipboard.readText()).resolves.toBe(expected);
    expect(page.posted).toStrictEqual([{ type: 'clipboard', op: 'read' }]);
  });

  it('writes text', async () => {
    const page = openHostPage();
    await expect(page.host.clipboard.writeText('hello')).resolves.toBeUndefined();
    expect(page.posted).toStrictEqual([{ type: 'clipboard', op: 'write', text: 'hello' }]);
  });
});

describe('links', () => {
  function clickLink(page: HostPage, attributes: Record<string, string>): boolean {
    const link = page.document.createElement('a');
    for (const [name, value] of Object.entries(attributes)) link.setAttribute(name, value);
    const inner = page.document.createElement('span');
    link.append(inner);
    page.document.body.append(link);
    const click = new MouseEvent('click', { bubbles: true, cancelable: true });
    inner.dispatchEvent(click);
    return click.defaultPrevented;
  }

  it.each([
    ['https://example.com/docs'],
    ['http://localhost:8080/'],
    ['mailto:help@example.com'],
    ['tel:+15551234'],
  ])('a new-window link to %s opens outside the program', (href) => {
    const page = openHostPage();
    expect(clickLink(page, { href, target: '_blank' })).toBe(true);
    expect(page.posted).toStrictEqual([{ type: 'open', url: new URL(href).href }]);
  });

  it.each([
    ['a link without a new window', { href: 'https://example.com/' }],
    ['a link to another scheme', { href: 'javascript:void(0)', target: '_blank' }],
    ['a file link', { href: 'file:///etc/passwd', target: '_blank' }],
  ])('%s is left to the page', (_, attributes) => {
    const page = openHostPage();
    expect(clickLink(page, attributes)).toBe(false);
    expect(page.posted).toStrictEqual([]);
  });
});
