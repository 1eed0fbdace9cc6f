import { invokeCommand, invokeCommandWithoutFallback } from '../invokeCommand';
import { NOT_IN_DESKTOP_SHELL, findHost } from '../host';

// The data files travel as opaque text; the pages own their formats. Reads
// give "" and writes do nothing when the core fails, so a file mirror simply
// tries again at its next occasion.

export function readDictionary(): Promise<string> {
  return invokeCommand('read_dictionary', {});
}

export function readProviders(): Promise<string> {
  return invokeCommand('read_providers', {});
}

export function readSnippets(): Promise<string> {
  return invokeCommand('read_snippets', {});
}

export async function writeDictionary(contents: string): Promise<void> {
  await invokeCommand('write_dictionary', { contents });
}

export async function writeProviders(contents: string): Promise<void> {
  await invokeCommand('write_providers', { contents });
}

export async function writeSnippets(contents: string): Promise<void> {
  await invokeCommand('write_snippets', { contents });
}

export function getDictionaryPath(): Promise<string> {
  return invokeCommand('get_dictionary_path', {});
}

export function getProvidersPath(): Promise<string> {
  return invokeCommand('get_providers_path', {});
}

export function getSnippetsPath(): Promise<string> {
  return invokeCommand('get_snippets_path', {});
}

export type DataFile = 'dictionary' | 'providers' | 'snippets';

/**
 * Reads a data file and rejects with the core's message when the read fails.
 * A file mirror must tell a failed read (a folder in the file's place, bytes
 * that are not UTF-8) from an empty file: only an empty file may be filled
 * from the store, or the user's hand-edited file would be overwritten.
 */
export async function readDataFileStrict(file: DataFile): Promise<string> {
  // Outside the shell the read's fallback ("") would pass for an empty file.
  if (!findHost()) throw new Error(NOT_IN_DESKTOP_SHELL);
  return invokeCommandWithoutFallback(`read_${file}`, {});
}

/** Writes a data file and rejects with the core's message when the write fails. */
export async function writeDataFileStrict(file: DataFile, contents: string): Promise<void> {
  await invokeCommandWithoutFallback(`write_${file}`, { contents });
}

/**
 * Has the core keep a copy of a data file the pages could not read as they
 * expect, before a fresh one is written; `contents` is the text they read.
 * Resolves with the copy's path.
 */
export function setAsideDataFile(file: DataFile, contents: string): Promise<string> {
  return invokeCommandWithoutFallback(`set_aside_${file}`, { contents });
}
