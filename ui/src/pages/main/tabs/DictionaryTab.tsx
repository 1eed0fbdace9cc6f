import { DICTIONARY_TAB } from './dictionary/dictionaryTabConfig';
import { ListTab } from './lists/ListTab';

/** The user's corrections, applied to every transcript. */
export function DictionaryTab() {
  return <ListTab config={DICTIONARY_TAB} />;
}
