import type { Translate } from '../../../../i18n';
import type { ProviderBalance } from '../../../../stores/providers';

// How a provider's remaining balance reads: short in the card's header, in
// full in its balance row, with the age of the figure and a colour for how
// much of the limit is left.

export const HEALTH_GOOD = '#10a37f';
export const HEALTH_LOW = '#f59e0b';
export const HEALTH_CRITICAL = '#ef4444';

/** A number in at most four characters or so: "1.2M", "15k", "1.5k", "950". */
export function shortNumber(value: number, locale?: string): string {
  if (value >= 1_000_000) return `${oneDecimal(value / 1_000_000)}M`;
  if (value >= 10_000) return `${Math.round(value / 1000)}k`;
  if (value >= 1000) return `${oneDecimal(value / 1000)}k`;
  return Math.round(value).toLocaleString(locale);
}

function oneDecimal(value: number): string {
  return value.toFixed(1).replace(/\.0$/, '');
}

/** A limit that a share can be taken of; a zero limit counts as none. */
function limitOf(balance: ProviderBalance): number | undefined {
  return typeof balance.max === 'number' && balance.max > 0 ? balance.max : undefined;
}

/** The card header's figure: "$4.20 / $10", "12k / 50k", "800 chars", "1.2k cr". */
export function compactBalance(balance: ProviderBalance, t: Translate, locale?: string): string {
  const limit = limitOf(balance);
  if (balance.unit === 'usd') {
    const left = `$${balance.raw.toFixed(2)}`;
    return limit === undefined ? left : `${left} / $${Math.round(limit)}`;
  }
  const left = shortNumber(balance.raw, locale);
  if (balance.unit === 'chars') {
    return limit === undefined
      ? t('providers.balance.compactChars', { n: left })
      : `${left} / ${shortNumber(limit, locale)}`;
  }
  return t('providers.balance.compactCredits', { n: left });
}

/** The balance row's sentence. */
export function fullBalance(balance: ProviderBalance, t: Translate, locale?: string): string {
  const limit = limitOf(balance);
  if (balance.unit === 'usd') {
    const raw = balance.raw.toFixed(2);
    return limit === undefined
      ? t('providers.balance.usdLeft', { raw })
      : t('providers.balance.usdOfLimit', { raw, max: limit.toFixed(2) });
  }
  const raw = balance.raw.toLocaleString(locale);
  if (balance.unit === 'chars') {
    return limit === undefined
      ? t('providers.balance.chars', { raw })
      : t('providers.balance.charsOfLimit', { raw, max: limit.toLocaleString(locale) });
  }
  return t('providers.balance.credits', { raw });
}

/** How long ago the balance was fetched: "just now", "12s ago", "3m ago", "2h ago", "4d ago". */
export function balanceAge(fetchedAt: number, now: number, t: Translate): string {
  const seconds = Math.max(0, (now - fetchedAt) / 1000);
  if (seconds < 5) return t('time.justNow');
  if (seconds < 60) return t('providers.age.seconds', { n: Math.floor(seconds) });
  if (seconds < 3600) return t('time.minAgo', { n: Math.floor(seconds / 60) });
  if (seconds < 86_400) return t('time.hrAgo', { n: Math.floor(seconds / 3600) });
  return t('providers.age.days', { n: Math.floor(seconds / 86_400) });
}

/** Green while plenty is left (or no limit is known), amber under 15 %, red under 5 %. */
export function healthColour(balance: ProviderBalance): string {
  const limit = limitOf(balance);
  if (limit === undefined) return HEALTH_GOOD;
  const left = balance.raw / limit;
  if (left < 0.05) return HEALTH_CRITICAL;
  if (left < 0.15) return HEALTH_LOW;
  return HEALTH_GOOD;
}

/** The used part of the limit, 0 to 1; null when no limit is known. */
export function usedShare(balance: ProviderBalance): number | null {
  const limit = limitOf(balance);
  if (limit === undefined) return null;
  return Math.min(1, Math.max(0, (limit - balance.raw) / limit));
}
