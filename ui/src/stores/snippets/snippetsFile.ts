import { dataFileText, idAllocator, isNonBlankText, isObject, listIn } from '../persist/dataFile';
import { newSnippetId, type Snippet } from './snippetsStore';

// snippets.json: the snippets with all their fields, so they can be edited
// by hand or by other tools.

export const SNIPPETS_FILE_VERSION = 1;
export const SNIPPETS_WRITE_DELAY_MS = 250;

export function serialiseSnippetsFile(snippets: readonly Snippet[]): string {
  return dataFileText({ version: SNIPPETS_FILE_VERSION, snippets: snippets.map(orderedSnippet) });
}

function orderedSnippet(snippet: Snippet): Snippet {
  const { id, trigger, expansion, enabled, createdAt } = snippet;
  return { id, trigger, expansion, enabled, createdAt };
}

export function normaliseSnippetsFile(
  parsed: unknown,
  context: { now: number; makeId: () => string } = { now: Date.now(), makeId: newSnippetId },
): Snippet[] {
  const allocateId = idAllocator(context.makeId);
  const snippets: Snippet[] = [];
  for (const element of listIn(parsed, 'snippets')) {
    if (!isObject(element) || !isNonBlankText(element.trigger)) continue;
    snippets.push({
      id: allocateId(element.id),
      trigger: element.trigger,
      expansion: typeof element.expansion === 'string' ? element.expansion : '',
      enabled: element.enabled !== false,
      createdAt: typeof element.createdAt === 'number' ? element.createdAt : context.now,
    });
  }
  return snippets;
}
