import { useState } from 'react';
import { FieldLabel, Panel, TextArea } from '../../../../components';
import styles from './lists.module.css';

interface Props {
  title: string;
  placeholder: string;
  resultLabel: string;
  /** The list's pass over the sample, with the current items. */
  apply(sample: string): string;
}

/** A sample text and what the list makes of it, updated on every keystroke. */
export function TestBox({ title, placeholder, resultLabel, apply }: Props) {
  const [sample, setSample] = useState('');
  return (
    <Panel title={title} testId="test-box">
      <TextArea
        rows={2}
        dir="auto"
        value={sample}
        placeholder={placeholder}
        aria-label={title}
        data-testid="test-sample"
        onChange={(event) => setSample(event.target.value)}
      />
      {sample.trim() !== '' && (
        <div className={styles.testResult}>
          <FieldLabel>{resultLabel}</FieldLabel>
          <p className={styles.testResultText} dir="auto" data-testid="test-result">
            {apply(sample)}
          </p>
        </div>
      )}
    </Panel>
  );
}
