import { Plus, X } from 'lucide-react';
import { useTranslation } from '../../../../i18n';
import { PASTE_KEYS, useSettings, type PasteKeyRule, type PasteKeysName } from '../../../../stores/settings';
import { Button, IconButton, Panel, Select, TextInput } from '../../../../components';
import styles from './recording.module.css';

const KEY_OPTIONS = PASTE_KEYS.map((keys) => ({ value: keys, label: keys }));

/**
 * Window classes that paste with other keys than Ctrl+V, beyond the
 * terminals the program knows: one row each, the class and its keys.
 */
export function PasteKeysPanel() {
  const t = useTranslation();
  const stored = useSettings((settings) => settings.pasteKeyRules);
  const setRules = useSettings((settings) => settings.setPasteKeyRules);
  const rules: PasteKeyRule[] = Array.isArray(stored) ? stored : [];
  const change = (index: number, rule: Partial<PasteKeyRule>) =>
    setRules(rules.map((old, i) => (i === index ? { ...old, ...rule } : old)));

  return (
    <Panel title={t('recording.pasteKeys')} description={t('recording.pasteKeys.desc')} testId="paste-keys-panel">
      {rules.map((rule, index) => (
        <div className={styles.pasteKeyRule} key={index} data-testid="paste-key-rule">
          <TextInput
            value={rule.windowClass}
            placeholder={t('recording.pasteKeys.classPlaceholder')}
            aria-label={t('recording.pasteKeys.class')}
            spellCheck={false}
            onChange={(event) => change(index, { windowClass: event.target.value })}
          />
          <Select
            value={rule.keys}
            options={KEY_OPTIONS}
            label={t('recording.pasteKeys.keys')}
            onChange={(keys) => change(index, { keys: keys as PasteKeysName })}
          />
          <IconButton label={t('common.remove')} danger onClick={() => setRules(rules.filter((_, i) => i !== index))}>
            <X size={14} aria-hidden />
          </IconButton>
        </div>
      ))}
      <Button
        data-testid="paste-key-add"
        onClick={() => setRules([...rules, { windowClass: '', keys: 'Ctrl+Shift+V' }])}
      >
        <Plus size={14} aria-hidden /> {t('recording.pasteKeys.add')}
      </Button>
    </Panel>
  );
}
