import { ArrowRight } from 'lucide-react';
import { Fragment, useEffect, useRef, useState, type KeyboardEvent } from 'react';
import { Button, Field, FieldNote, MIRROR_IN_RTL, TextArea, TextInput } from '../../../../components';
import { useTranslation } from '../../../../i18n';
import type { ListFormConfig, TextField } from './listTabConfig';
import styles from './lists.module.css';

interface Props<D extends object> {
  config: ListFormConfig<D>;
  initial: D;
  saveLabel: string;
  testId: string;
  /** Gets the fields that say so trimmed, the others as typed. */
  onSave(draft: D): void;
  onCancel(): void;
}

function isBlank(text: unknown): boolean {
  return typeof text !== 'string' || text.trim() === '';
}

/**
 * Adds or edits an item of a list. Escape cancels; Enter saves from a
 * one-line field when the list says so. The first field has the focus.
 */
export function ItemForm<D extends object>({ config, initial, saveLabel, testId, onSave, onCancel }: Props<D>) {
  const t = useTranslation();
  const [draft, setDraft] = useState(initial);
  const [missing, setMissing] = useState(false);
  const first = useRef<HTMLInputElement & HTMLTextAreaElement>(null);
  useEffect(() => first.current?.focus(), []);

  const change = (patch: Partial<D>) => setDraft((current) => ({ ...current, ...patch }));
  const required = config.fields.filter((field) => field.required);
  const complete = required.every((field) => !isBlank(draft[field.name]));
  const waitsForFields = config.requiredMessage === undefined;

  const save = () => {
    if (!complete) {
      setMissing(true);
      first.current?.focus();
      return;
    }
    const stored = { ...draft };
    for (const field of config.fields) {
      if (field.trim) (stored[field.name] as string) = (draft[field.name] as string).trim();
    }
    onSave(stored);
  };
  const onKeyDown = (event: KeyboardEvent) => {
    if (event.key === 'Escape') {
      event.preventDefault();
      onCancel();
    } else if (event.key === 'Enter' && event.target instanceof HTMLInputElement) {
      event.preventDefault();
      if (config.enterSaves) save();
    }
  };

  const fieldOf = (field: TextField<D>, index: number) => {
    const value = draft[field.name] as string;
    const Input = field.multiline ? TextArea : TextInput;
    const multiline = field.multiline ? { rows: 4, resizable: true } : {};
    const showMissing = missing && field.required && isBlank(value) && config.requiredMessage !== undefined;
    return (
      <Field label={t(field.label)}>
        <Input
          ref={index === 0 ? first : undefined}
          dir="auto"
          {...multiline}
          maxLength={field.maxLength}
          value={value}
          placeholder={t(field.placeholder)}
          aria-invalid={showMissing || (index === 0 && config.invalid?.(draft)) || undefined}
          data-testid={field.testId}
          onChange={(event) => {
            change({ [field.name]: event.target.value } as Partial<D>);
            setMissing(false);
          }}
        />
        {showMissing && <FieldNote tone="error">{t(config.requiredMessage!)}</FieldNote>}
        {index === 0 && config.FirstFieldNotes && <config.FirstFieldNotes draft={draft} />}
        {field.multiline && field.maxLength !== undefined && (
          <FieldNote
            className={styles.counter}
            tone={value.length >= field.maxLength ? 'warning' : 'note'}
            testId="form-counter"
          >
            {`${value.length}/${field.maxLength}`}
          </FieldNote>
        )}
      </Field>
    );
  };

  return (
    <div className={styles.listForm} onKeyDown={onKeyDown} data-testid={testId}>
      <div className={config.pairArrow ? styles.formPair : styles.formStack}>
        {config.fields.map((field, index) => (
          <Fragment key={field.name}>
            {config.pairArrow && index > 0 && <ArrowRight className={`${styles.listArrow} ${MIRROR_IN_RTL}`} size={14} aria-hidden />}
            {fieldOf(field, index)}
          </Fragment>
        ))}
      </div>
      {config.Options && (
        <div className={styles.formOptions}>
          <config.Options draft={draft} change={change} />
        </div>
      )}
      <div className={styles.formButtons}>
        <Button data-testid="form-cancel" onClick={onCancel}>
          {t('common.cancel')}
        </Button>
        <Button variant="primary" disabled={waitsForFields && !complete} data-testid="form-save" onClick={save}>
          {saveLabel}
        </Button>
      </div>
    </div>
  );
}
