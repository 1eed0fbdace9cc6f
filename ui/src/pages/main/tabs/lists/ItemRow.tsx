import { ArrowRight } from 'lucide-react';
import { MIRROR_IN_RTL, Switch } from '../../../../components';
import { useTranslation } from '../../../../i18n';
import type { ListTabConfig, SwitchableItem } from './listTabConfig';
import { RowActions } from './RowActions';
import { UnsavedBadge } from './UnsavedBadge';
import styles from './lists.module.css';

interface Props<T extends SwitchableItem, F extends string> {
  config: ListTabConfig<T, F>;
  item: T;
  /** True when the data file does not hold the item as shown yet. */
  unsaved: boolean;
  onToggle(enabled: boolean): void;
  onEdit(): void;
  onRemove(): void;
}

/** One item: its switch, what is heard → what it becomes, its marks, edit and remove. */
export function ItemRow<T extends SwitchableItem, F extends string>({
  config,
  item,
  unsaved,
  onToggle,
  onEdit,
  onRemove,
}: Props<T, F>) {
  const t = useTranslation();
  const { texts, row } = config;
  const to = row.to(item);
  return (
    <div className={styles.listRow} data-enabled={item.enabled} data-testid={config.testIds.row}>
      <Switch
        checked={item.enabled}
        onChange={onToggle}
        label={t(item.enabled ? texts.enabled : texts.disabled)}
        testId="row-enabled"
      />
      <div className={styles.listRowMain}>
        <span className={styles.listFrom} dir="auto" data-testid="row-from">
          {row.from(item)}
        </span>
        <ArrowRight className={`${styles.listArrow} ${MIRROR_IN_RTL}`} size={13} aria-hidden />
        <span
          className={styles.listTo}
          dir="auto"
          title={to.title}
          data-empty={to.text === '' ? '' : undefined}
          data-testid="row-to"
        >
          {to.text === '' ? '·' : to.text}
        </span>
        {row.Badges && <row.Badges item={item} />}
        {unsaved && <UnsavedBadge />}
      </div>
      <RowActions editLabel={t(texts.edit)} removeLabel={t(texts.remove)} onEdit={onEdit} onRemove={onRemove} />
    </div>
  );
}
