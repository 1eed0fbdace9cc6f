import { Plus, X } from 'lucide-react';
import { useTranslation } from '../../../../i18n';
import { PASTE_KEYS, useSettings, type PasteKeyRule, type PasteKeysName } from '../../../../stores/settings';
import { Button, Panel, SelectField } from '../panels';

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
    <Panel title={t('recording.pasteKeys')} testId="paste-keys-panel">
      <p className="bv-settings-row-desc">{t('recording.pasteKeys.desc')}</p>
      {rules.map((rule, index) => (
        <div className="bv-paste-key-rule" key={index} data-testid="paste-key-rule">
          <input
            className="bv-input"
            value={rule.windowClass}
            placeholder={t('recording.pasteKeys.classPlaceholder')}
            aria-label={t('recording.pasteKeys.class')}
            spellCheck={false}
            onChange={(event) => change(index, { windowClass: event.target.value })}
          />
          <SelectField
            value={rule.keys}
            options={KEY_OPTIONS}
            label={t('recording.pasteKeys.keys')}
            onChange={(keys) => change(index, { keys: keys as PasteKeysName })}
          />
          <Button
            aria-label={t('common.remove')}
            title={t('common.remove')}
            onClick={() => setRules(rules.filter((_, i) => i !== index))}
          >
            <X size={14} aria-hidden />
          </Button>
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
