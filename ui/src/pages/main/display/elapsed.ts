/** The elapsed time is drawn again this often while recording. */
export const ELAPSED_REFRESH_MS = 250;

/** Whole seconds as mm:ss; minutes keep counting past 99. */
export function formatElapsed(ms: number): string {
  const seconds = Math.max(0, Math.floor(ms / 1000));
  const pad = (n: number) => String(n).padStart(2, '0');
  return `${pad(Math.floor(seconds / 60))}:${pad(seconds % 60)}`;
}
