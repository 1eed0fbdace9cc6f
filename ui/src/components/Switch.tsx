import { Switch as RadixSwitch } from 'radix-ui';
import { useId, type ReactNode } from 'react';
import { SettingRow } from './Panel';
import styles from './Switch.module.css';

interface SwitchProps {
  checked: boolean;
  onChange(checked: boolean): void;
  /** Read aloud; the tooltip too unless another is given. Left out when a label element names the switch. */
  label?: string;
  title?: string;
  id?: string;
  disabled?: boolean;
  testId?: string;
}

/** An on/off switch. */
export function Switch({ checked, onChange, label, title, id, disabled, testId }: SwitchProps) {
  return (
    <RadixSwitch.Root
      id={id}
      className={styles.switch}
      checked={checked}
      onCheckedChange={onChange}
      disabled={disabled}
      aria-label={label}
      title={title ?? label}
      data-testid={testId}
    >
      <RadixSwitch.Thumb className={styles.thumb} />
    </RadixSwitch.Root>
  );
}

/** A setting that is on or off: a row whose label names its switch. */
export function SwitchRow({
  label,
  description,
  checked,
  onChange,
  disabled,
  testId,
}: {
  label: ReactNode;
  description?: ReactNode;
  checked: boolean;
  onChange(checked: boolean): void;
  disabled?: boolean;
  testId?: string;
}) {
  const id = useId();
  return (
    <SettingRow label={<label htmlFor={id}>{label}</label>} description={description}>
      <Switch id={id} checked={checked} onChange={onChange} disabled={disabled} testId={testId} />
    </SettingRow>
  );
}
