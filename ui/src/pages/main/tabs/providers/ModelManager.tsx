import { Plus, X } from 'lucide-react';
import { RadioGroup } from 'radix-ui';
import { useState } from 'react';
import { Button, IconButton, TextInput } from '../../../../components';
import { useTranslation } from '../../../../i18n';
import { providersStore, type ProviderMeta, type ProviderRecord } from '../../../../stores/providers';
import styles from './providers.module.css';

/** The record's models: which one dictation uses, removing and adding them. */
export function ModelManager({ record, meta }: { record: ProviderRecord; meta: ProviderMeta }) {
  const t = useTranslation();
  const [typed, setTyped] = useState('');
  const store = providersStore.getState();
  const suggestions = meta.models.filter((model) => !record.models.includes(model));
  const addTyped = () => {
    if (typed.trim() === '') return;
    store.addModel(record.id, typed);
    setTyped('');
  };

  return (
    <div className={styles.providerModels} data-testid="provider-models">
      <RadioGroup.Root
        className={styles.providerModelList}
        value={record.model}
        onValueChange={(model) => store.updateProvider(record.id, { model })}
        aria-label={t('providers.modelsLabel')}
      >
        {record.models.map((model) => {
          const active = model === record.model;
          return (
            <div key={model} className={styles.providerModel} data-active={active || undefined} data-testid="provider-model">
              <RadioGroup.Item
                value={model}
                className={styles.providerModelChoice}
                data-testid="provider-model-choice"
                title={t(active ? 'providers.model.active' : 'providers.model.setActive')}
              >
                <span className={styles.providerModelDot} aria-hidden>
                  <RadioGroup.Indicator className={styles.providerModelDotOn} />
                </span>
                <code dir="ltr">{model}</code>
              </RadioGroup.Item>
              <IconButton
                label={t('providers.model.remove')}
                danger
                disabled={record.models.length <= 1}
                onClick={() => store.removeModel(record.id, model)}
              >
                <X size={12} aria-hidden />
              </IconButton>
            </div>
          );
        })}
      </RadioGroup.Root>
      <div className={styles.providerModelAdd}>
        <TextInput
          value={typed}
          placeholder={t('providers.model.addPlaceholder')}
          dir="ltr"
          data-testid="provider-model-input"
          onChange={(event) => setTyped(event.target.value)}
          onKeyDown={(event) => {
            if (event.key === 'Enter') {
              event.preventDefault();
              addTyped();
            }
          }}
        />
        <Button disabled={typed.trim() === ''} onClick={addTyped}>
          {t('common.add')}
        </Button>
      </div>
      {suggestions.length > 0 && (
        <div className={styles.providerModelChips}>
          <span className={styles.providerMuted}>{t('providers.common')}</span>
          {suggestions.map((model) => (
            <button
              key={model}
              type="button"
              className={styles.providerChip}
              data-testid="provider-model-chip"
              onClick={() => store.addModel(record.id, model)}
            >
              <Plus size={11} aria-hidden />
              <code dir="ltr">{model}</code>
            </button>
          ))}
        </div>
      )}
    </div>
  );
}
