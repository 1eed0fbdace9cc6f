import { ChevronDown } from 'lucide-react';
import { Select as RadixSelect } from 'radix-ui';
import styles from './Select.module.css';

export interface SelectOption {
  value: string;
  label: string;
}

/**
 * A drop-down list of plain-text entries. Radix's select cannot hold an
 * empty value, so callers map "no choice" (a null setting) to a value of their own.
 */
export function Select({
  value,
  options,
  onChange,
  testId,
  label,
}: {
  value: string;
  options: readonly SelectOption[];
  onChange(value: string): void;
  testId?: string;
  label?: string;
}) {
  return (
    <RadixSelect.Root value={value} onValueChange={onChange}>
      <RadixSelect.Trigger className={styles.trigger} data-testid={testId} aria-label={label}>
        <RadixSelect.Value />
        <RadixSelect.Icon className={styles.icon}>
          <ChevronDown size={14} />
        </RadixSelect.Icon>
      </RadixSelect.Trigger>
      <RadixSelect.Portal>
        <RadixSelect.Content className={styles.content} position="popper" sideOffset={4}>
          <RadixSelect.Viewport className={styles.viewport}>
            {options.map((option) => (
              <RadixSelect.Item key={option.value} value={option.value} className={styles.item}>
                <RadixSelect.ItemText>{option.label}</RadixSelect.ItemText>
              </RadixSelect.Item>
            ))}
          </RadixSelect.Viewport>
        </RadixSelect.Content>
      </RadixSelect.Portal>
    </RadixSelect.Root>
  );
}
