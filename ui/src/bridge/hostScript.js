// @ts-check
/*
 * The host script: the pages' side of the bridge, shipped in the bundle as
 * "/bridge/host.js". The core runs it in every page before the page's own
 * scripts, as `(<this file>)(<window label>)`, so the whole file is one
 * function expression. It is the only page code that knows the transport:
 * requests on the page's own origin. Each message is a POST to
 * "/bridge/message", answered with {value} or {error}; the window's events
 * come as answers to one standing POST to "/bridge/events", each a list of
 * records it hands to the page's listeners. The pages use the
 * `window.borvantaVoice` object it defines (typed in host.ts).
 */
// An expression, not a statement: the core calls it with the window's label.
// eslint-disable-next-line @typescript-eslint/no-unused-expressions
(
  /** @param {string} windowLabel the label of the window this page is drawn in */
  function installBorvantaVoiceHost(windowLabel) {
    'use strict';
    /** @type {any} */
    const page = window;
    // Without requests, or run twice: leave the page as it is.
    if (typeof page.fetch !== 'function' || page.borvantaVoice) return;
    // The page's own code cannot step between the host and the core.
    /** @type {typeof fetch} */
    const send = page.fetch.bind(page);
    // Names this load of the page: the core keeps each load's messages in
    // the order they were sent, whatever order its requests arrive in.
    const load = `${Date.now().toString(36)}-${Math.random().toString(36).slice(2)}`;
    let sent = 0;

    /** @param {unknown} e */
    const asError = (e) => {
      if (e instanceof Error) return e;
      if (typeof e === 'string') return new Error(e);
      const message = e && typeof e === 'object' && 'message' in e ? e.message : e;
      return new Error(String(message));
    };
    // Deeper than any message the pages have reason to send.
    const deepestNesting = 100;
    /**
     * Why a value cannot travel to the core as JSON, or null when it can. The
     * transport would otherwise fail without ever answering.
     * @param {unknown} value
     * @param {number} depth
     * @param {Set<object>} path the objects that contain this one
     * @returns {string | null}
     */
    const unsendable = (value, depth, path) => {
      const kind = typeof value;
      if (kind === 'function') return 'a function';
      if (kind === 'symbol') return 'a symbol';
      if (kind === 'bigint') return 'a BigInt';
      if (value === null || kind !== 'object') return null;
      const object = /** @type {object} */ (value);
      if (depth >= deepestNesting) return `values nested more than ${deepestNesting} deep`;
      if (path.has(object)) return 'a value that contains itself';
      path.add(object);
      for (const item of Object.values(object)) {
        const problem = unsendable(item, depth + 1, path);
        if (problem) return problem;
      }
      path.delete(object);
      return null;
    };
    /**
     * Every message gets exactly one answer: its value (null for nothing) or
     * a rejection with the core's message.
     * @param {Record<string, unknown>} message
     * @returns {Promise<unknown>}
     */
    const post = (message) => {
      let request;
      try {
        // A getter that throws or a proxy ends up here too.
        const problem = unsendable(message, 0, new Set());
        if (problem) return Promise.reject(new Error(`cannot send ${problem} to the core`));
        const body = JSON.stringify({ page: load, seq: sent, message });
        request = send('/bridge/message', { method: 'POST', body, cache: 'no-store' });
      } catch (e) {
        return Promise.reject(asError(e));
      }
      // Only a message that went out takes its number.
      sent += 1;
      return request
        .then((response) => response.json())
        .then((answer) => {
          if (answer && typeof answer === 'object' && 'error' in answer) throw asError(answer.error);
          return answer && answer.value !== undefined ? answer.value : null;
        })
        .catch((e) => {
          throw asError(e);
        });
    };
    /** @param {Record<string, unknown>} message */
    const postForNothing = (message) => post(message).then(() => undefined);

    /** @type {Map<string, Set<(payload: unknown) => void>>} */
    const subscribers = new Map();
    /** @type {Set<(position: {x: number, y: number}) => void>} */
    const movedHandlers = new Set();
    /**
     * @template T
     * @param {Set<T>} set
     * @param {T} fn
     */
    const subscribe = (set, fn) => {
      set.add(fn);
      return () => {
        set.delete(fn);
      };
    };
    /**
     * One failing listener must not keep the event from the others.
     * @param {(payload: any) => void} fn
     * @param {unknown} payload
     */
    const call = (fn, payload) => {
      try {
        fn(payload);
      } catch (e) {
        console.error(e);
      }
    };

    /** @param {any} record {event, payload} or {moved: {x, y}} */
    const take = (record) => {
      if (!record || typeof record !== 'object') return;
      if (record.moved) {
        for (const fn of [...movedHandlers]) call(fn, record.moved);
        return;
      }
      const set = subscribers.get(String(record.event));
      if (set) for (const fn of [...set]) call(fn, record.payload);
    };
    // One standing request at a time; the core answers it when it has
    // events, and the next one goes out as soon as they are handed out.
    const collectEvents = () => {
      send('/bridge/events', { method: 'POST', body: load, cache: 'no-store' })
        .then((response) => {
          if (!response.ok) throw new Error(`the core answered ${response.status}`);
          return response.json();
        })
        .then(
          (records) => {
            for (const record of Array.isArray(records) ? records : []) take(record);
            collectEvents();
          },
          // The core is going away, or the page is: no hurry to ask again.
          () => page.setTimeout(collectEvents, 1000),
        );
    };
    // From the page's load on: a request still open before it would keep
    // the page loading. Events that come sooner wait in the core.
    if (document.readyState === 'complete') collectEvents();
    else page.addEventListener('load', collectEvents, { once: true });

    /** @param {string} op @param {Record<string, unknown>} [extra] */
    const windowOp = (op, extra) => post({ type: 'window', op, ...extra });

    /** @type {import('./host').BorvantaVoiceHost} */
    const host = {
      invoke: (command, args) =>
        post({ type: 'invoke', command: String(command), args: args === undefined ? {} : args }),
      listen(event, fn) {
        let set = subscribers.get(event);
        if (!set) subscribers.set(event, (set = new Set()));
        return subscribe(set, fn);
      },
      emit: (event, payload) =>
        postForNothing({ type: 'emit', event: String(event), payload: payload === undefined ? null : payload }),
      window: {
        label: /** @type {import('./host').WindowLabel} */ (windowLabel),
        minimize: () => windowOp('minimize').then(() => undefined),
        toggleMaximize: () => windowOp('toggleMaximize').then(() => undefined),
        close: () => windowOp('close').then(() => undefined),
        startDragging: () => windowOp('startDragging').then(() => undefined),
        scaleFactor: () => windowOp('scaleFactor').then(Number),
        setShape: (shape) => windowOp('setShape', { rect: shape || null }).then(() => undefined),
        setOpacity: (opacity) => windowOp('setOpacity', { opacity: Number(opacity) }).then(() => undefined),
        rendered: () => windowOp('rendered').then(() => undefined),
        onMoved: (fn) => subscribe(movedHandlers, fn),
      },
      clipboard: {
        readText: () => post({ type: 'clipboard', op: 'read' }).then((t) => (typeof t === 'string' ? t : '')),
        writeText: (text) => postForNothing({ type: 'clipboard', op: 'write', text: String(text) }),
      },
    };
    // The pages may read the host but not change it.
    Object.freeze(host.window);
    Object.freeze(host.clipboard);
    Object.defineProperty(page, 'borvantaVoice', { value: Object.freeze(host) });

    // Links meant for a new window open in the user's browser instead.
    document.addEventListener(
      'click',
      (event) => {
        const target = event.target;
        const link = target instanceof Element ? target.closest('a[target="_blank"]') : null;
        if (!(link instanceof HTMLAnchorElement) || !/^(https?:\/\/|mailto:|tel:)/i.test(link.href)) return;
        event.preventDefault();
        post({ type: 'open', url: link.href }).catch((e) => console.error(e));
      },
      true,
    );
  }
)
