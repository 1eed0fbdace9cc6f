import { SNIPPETS_TAB } from './snippets/snippetsTabConfig';
import { ListTab } from './lists/ListTab';

/** Spoken triggers and the saved text they expand into. */
export function SnippetsTab() {
  return <ListTab config={SNIPPETS_TAB} />;
}
