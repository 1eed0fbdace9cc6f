import { findHost } from './host';

// Inside the desktop shell the core's clipboard service serialises access
// with its paste jobs, so the pages never use the browser's clipboard there.
// In a plain browser the browser's clipboard stands in and its refusals
// (no permission, no focus) are ignored.

export async function readClipboardText(): Promise<string> {
  const host = findHost();
  if (host) return host.clipboard.readText();
  try {
    return (await navigator.clipboard?.readText()) ?? '';
  } catch {
    return '';
  }
}

export async function writeClipboardText(text: string): Promise<void> {
  const host = findHost();
  if (host) return host.clipboard.writeText(text);
  try {
    await navigator.clipboard?.writeText(text);
  } catch {
    // Nothing to do: the browser refused and the page has no other clipboard.
  }
}
