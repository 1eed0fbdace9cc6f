import { invokeCommand } from '../invokeCommand';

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
