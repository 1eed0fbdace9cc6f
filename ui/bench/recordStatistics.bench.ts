// Recording one transcript into a full statistics history: the shipped
// record, which also keeps the history within its storage budget, against
// the write the store makes anyway (the whole record as JSON, into storage).
// Both cases first put the full history back, which writes it once more.
// Target: a record under 20 ms, well behind the paste it follows.
// Run with `npm run bench`.

import { bench, describe } from 'vitest';
import type { Transcript } from '../src/bridge';
import { memoryOrigin } from '../src/stores/persist/pageStorage';
import { HISTORY_CAP, createStatsStore } from '../src/stores/stats/statsStore';

const NOW = Date.UTC(2026, 5, 15, 12);
// A dictation of about 60 words.
const TEXT = 'we deploy the new build on Monday and then check it with the team before lunch '.repeat(4);

const full: Transcript[] = Array.from({ length: HISTORY_CAP }, (_, i) => ({
  id: String(NOW - i * 60_000),
  text: TEXT,
  providerId: 'local',
  model: 'small.en',
  durationMs: 20_000,
  timestamp: NOW - i * 60_000,
  audioPath: `/home/user/.local/share/dev.quorbentide.voice/recordings/${i}.wav`,
}));

let next = 0;
const fresh = (): Transcript => ({ ...full[0], id: `new-${next++}`, timestamp: NOW });

describe('recording into a full history', () => {
  const store = createStatsStore(memoryOrigin().window(), () => NOW);
  const storage = memoryOrigin().window();

  bench('shipped: record, bounded and stored', () => {
    store.setState({ history: full, earlierDays: {} });
    store.getState().record(fresh());
  });

  bench('baseline: storing the record as it stands', () => {
    store.setState({ history: full, earlierDays: {} });
    const history = [fresh(), ...full.slice(0, -1)];
    storage.setItem('stats', JSON.stringify({ state: { history, earlierDays: {}, lifetime: {} }, version: 0 }));
  });
});
