import { Eye, EyeOff, TriangleAlert } from 'lucide-react';
import { Toggle } from 'radix-ui';
import { useState, type KeyboardEvent } from 'react';
import { Button, ErrorLine, Field, IconButton, TextInput } from '../../../../components';
import { useTranslation } from '../../../../i18n';
import { failureText, reportSwallowed } from '../../../../report';
import { getProviderMeta, type ProviderRecord } from '../../../../stores/providers';
import { EMPTY_FORM, asksForModel, canSave, pickProvider, sendsKeyUnencrypted, type ProviderFormFields } from './formRules';
import { textColourOn } from './keyAndColour';
import { ProviderBadge } from './ProviderBadge';
import { ProviderPicker } from './ProviderPicker';
import { addProviderAccount, editProviderAccount, type SaveOutcome } from './providerActions';
import styles from './providers.module.css';

/** An example the custom provider's address field shows. */
const CUSTOM_URL_EXAMPLE = 'https://api.example.com/v1';
const MODEL_EXAMPLE = 'whisper-large-v3';

interface Props {
  /** The record being edited; absent while adding. */
  editing?: ProviderRecord;
  /** The form was saved: the record's id, and whether a new key was stored. */
  onSaved(id: string, keySaved: boolean): void;
  onCancel(): void;
}

/** Adds an account, or edits one: the provider, a display name, the key and the address. */
export function ProviderForm({ editing, onSaved, onCancel }: Props) {
  const t = useTranslation();
  const [fields, setFields] = useState<ProviderFormFields>(() =>
    editing
      ? { ...EMPTY_FORM, providerId: editing.providerId, label: editing.label, baseUrl: editing.baseUrl }
      : { ...EMPTY_FORM },
  );
  const [showKey, setShowKey] = useState(false);
  const [saving, setSaving] = useState(false);
  const [message, setMessage] = useState('');
  const meta = getProviderMeta(fields.providerId);
  const context = { editing: editing !== undefined, hasSavedKey: editing?.hasApiKey ?? false };
  const savable = canSave(fields, meta, context) && !saving;
  const set = (field: keyof ProviderFormFields) => (value: string) => setFields((now) => ({ ...now, [field]: value }));

  const save = async () => {
    if (!savable) return;
    setSaving(true);
    setMessage('');
    let outcome: SaveOutcome;
    try {
      outcome = editing ? await editProviderAccount(editing.id, fields) : await addProviderAccount(fields);
    } catch (failure) {
      reportSwallowed('saving the provider', failure);
      outcome = { saved: false, message: failureText(failure) };
    }
    setSaving(false);
    if (outcome.saved) onSaved(outcome.id, outcome.keySaved);
    else setMessage(outcome.message);
  };
  const onKeyDown = (event: KeyboardEvent) => {
    if (event.key === 'Escape') {
      event.preventDefault();
      onCancel();
    } else if (event.key === 'Enter' && event.target instanceof HTMLInputElement) {
      event.preventDefault();
      void save();
    }
  };

  return (
    <div className={styles.providerForm} onKeyDown={onKeyDown} data-testid="provider-form">
      {editing && meta ? (
        <div className={styles.providerFormFixed}>
          <ProviderBadge meta={meta} />
          <span>
            <span className={styles.providerPickLabel}>{meta.label}</span>
            <span className={`${styles.providerMuted} ${styles.providerFormDesc}`}>{meta.description}</span>
          </span>
        </div>
      ) : (
        <ProviderPicker chosen={fields.providerId} onPick={(picked) => setFields((now) => pickProvider(now, picked))} />
      )}
      {meta && (
        <div className={styles.providerFields}>
          <Field label={t('providers.form.displayName')}>
            <TextInput
              value={fields.label}
              placeholder={meta.label}
              dir="auto"
              autoFocus={editing !== undefined}
              data-testid="provider-form-label"
              onChange={(event) => set('label')(event.target.value)}
            />
          </Field>
          <Field
            label={t('providers.form.apiKey')}
            extra={
              meta.keyUrl && (
                <a className={styles.providerLink} href={meta.keyUrl} target="_blank" rel="noreferrer">
                  {t('providers.form.getKey')}
                </a>
              )
            }
          >
            <span className={styles.providerKeyField}>
              <TextInput
                type={showKey ? 'text' : 'password'}
                value={fields.apiKey}
                placeholder={editing?.hasApiKey ? t('providers.form.keySaved') : meta.keyHint}
                dir="ltr"
                autoComplete="off"
                spellCheck={false}
                autoFocus={editing === undefined}
                data-testid="provider-form-key"
                onChange={(event) => set('apiKey')(event.target.value)}
              />
              <Toggle.Root asChild pressed={showKey} onPressedChange={setShowKey}>
                <IconButton label={t(showKey ? 'providers.form.hideKey' : 'providers.form.showKey')}>
                  {showKey ? <EyeOff size={13} aria-hidden /> : <Eye size={13} aria-hidden />}
                </IconButton>
              </Toggle.Root>
            </span>
          </Field>
          {meta.hasBaseUrl && (
            <Field label={t('providers.form.baseUrl')}>
              <TextInput
                value={fields.baseUrl}
                placeholder={meta.defaultBaseUrl || CUSTOM_URL_EXAMPLE}
                dir="ltr"
                spellCheck={false}
                data-testid="provider-form-url"
                onChange={(event) => set('baseUrl')(event.target.value)}
              />
              {sendsKeyUnencrypted(fields.baseUrl) && (
                <span className={styles.providerWarning} data-testid="provider-form-unencrypted">
                  <TriangleAlert size={12} aria-hidden />
                  {t('providers.form.unencrypted')}
                </span>
              )}
            </Field>
          )}
          {asksForModel(meta, editing !== undefined) && (
            <Field label={t('providers.form.model')}>
              <TextInput
                value={fields.model}
                placeholder={MODEL_EXAMPLE}
                dir="ltr"
                spellCheck={false}
                data-testid="provider-form-model"
                onChange={(event) => set('model')(event.target.value)}
              />
            </Field>
          )}
        </div>
      )}
      <ErrorLine message={message} testId="provider-form-error" />
      <div className={styles.providerActions}>
        <Button
          variant="primary"
          style={meta ? { background: meta.color, borderColor: meta.color, color: textColourOn(meta.color) } : undefined}
          disabled={!savable}
          data-testid="provider-form-save"
          onClick={() => void save()}
        >
          {t(editing ? 'providers.form.update' : 'providers.form.save')}
        </Button>
        <Button data-testid="provider-form-cancel" onClick={onCancel}>
          {t('common.cancel')}
        </Button>
      </div>
    </div>
  );
}
