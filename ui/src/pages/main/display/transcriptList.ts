import type { Transcript } from '../../../bridge';

// The same word count as the statistics, so the Transcripts tab and the
// Insights tab never disagree.
export { countWords as wordCount } from '../../../stores/stats/figures';

/** How many transcripts the Home screen lists. */
export const HOME_RECENT_COUNT = 8;
/** How long "Copied!" stays on a row. */
export const COPIED_FLASH_MS = 1500;

/** The transcripts whose text contains the query, letter case ignored; a blank query keeps all. */
export function filterTranscripts(transcripts: readonly Transcript[], query: string): readonly Transcript[] {
  const needle = query.trim().toLowerCase();
  if (needle === '') return transcripts;
  return transcripts.filter((t) => t.text.toLowerCase().includes(needle));
}
