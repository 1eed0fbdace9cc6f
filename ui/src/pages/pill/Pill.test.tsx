// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { failWith, installFakeHost, type FakeHost } from '../../bridge/testing/fakeHost';
import { mount, press } from '../../testing/mount';
import { Pill } from './Pill';
import { placePillWindow } from './placePillWindow';
import { suppressContextMenu } from './suppressContextMenu';

let fake: FakeHost | undefined;
afterEach(() => {
  fake?.uninstall();
  fake = undefined;
  vi.restoreAllMocks();
});

describe('pill window placement at load', () => {
  it('sizes the window before anchoring it', async () => {
    fake = installFakeHost({ label: 'pill' });
    await placePillWindow();
    expect(fake.invocations).toEqual([
      { command: 'set_pill_size', args: { width: 128, height: 35 } },
      { command: 'anchor_pill', args: { anchor: 'bottom-center' } },
    ]);
  });

  it('still anchors when sizing fails, and never rejects', async () => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    fake = installFakeHost({ label: 'pill', reply: failWith('no pill window') });
    await expect(placePillWindow()).resolves.toBeUndefined();
    expect(fake.invocations.map((i) => i.command)).toEqual(['set_pill_size', 'anchor_pill']);
  });

  it.each([
    ['a stored anchor', { pillAnchor: 'top-right', pillPosition: { x: 0, y: 0 } }, ['anchor_pill', { anchor: 'top-right' }]],
    ['where it was dragged', { pillAnchor: 'free', pillPosition: { x: -40, y: 812.5 } }, ['move_pill', { x: -40, y: 812.5 }]],
  ] as const)('puts the pill at %s', async (_, placement, [command, args]) => {
    fake = installFakeHost({ label: 'pill' });
    await placePillWindow(placement);
    expect(fake.invocations.slice(1)).toEqual([{ command, args }]);
  });

  it('leaves a free pill that was never dragged where the core put it', async () => {
    fake = installFakeHost({ label: 'pill' });
    await placePillWindow({ pillAnchor: 'free', pillPosition: { x: 0, y: 0 } });
    expect(fake.invocations.map((i) => i.command)).toEqual(['set_pill_size']);
  });

  it('does nothing in a plain browser', async () => {
    await expect(placePillWindow()).resolves.toBeUndefined();
  });
});

describe('pill', () => {
  it('is one resting element of the expanded style', () => {
    const view = mount(<Pill />);
    const pills = view.container.querySelectorAll('.bv-pill');
    expect(pills).toHaveLength(1);
    expect({ ...(pills[0] as HTMLElement).dataset }).toEqual({ state: 'idle', style: 'a', size: 'small' });
    view.unmount();
  });

  it('reports its painted area as the window shape when it appears', () => {
    fake = installFakeHost({ label: 'pill' });
    const view = mount(<Pill />);
    expect(fake.window.setShape).toHaveBeenCalledOnce();
    const shape = fake.window.setShape.mock.calls[0][0];
    expect(Object.keys(shape).sort()).toEqual(['height', 'radius', 'width', 'x', 'y']);
    expect(Object.values(shape).every(Number.isFinite)).toBe(true);
    view.unmount();
  });

  it.each([
    ['primary', 0, 1],
    ['secondary', 2, 0],
  ])('a %s press drags the window %i time(s)', (_, button, drags) => {
    fake = installFakeHost({ label: 'pill' });
    const view = mount(<Pill />);
    press(view.get('.bv-pill'), 'mousedown', { button });
    expect(fake.window.startDragging).toHaveBeenCalledTimes(drags);
    view.unmount();
  });

  it('opens no context menu anywhere on the page', () => {
    suppressContextMenu(document);
    const view = mount(<Pill />);
    for (const target of [view.get('.bv-pill'), document.body, document.documentElement]) {
      const event = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
      target.dispatchEvent(event);
      expect(event.defaultPrevented).toBe(true);
    }
    view.unmount();
  });
});
