// The shared UI kit every screen builds its forms, lists and dialogs from.
export { Button, type ButtonProps } from './Button';
export { Input, type InputProps } from './Input';
export { Select, type SelectOption, type SelectProps } from './Select';
export { Modal, type ModalProps } from './Modal';
export { Badge, type BadgeProps } from './Badge';
export { Card, type CardProps } from './Card';
export { RecordCard, type RecordCardProps } from './RecordCard';
export { ReadFailure } from './ReadFailure';
export { SearchField } from './SearchField';
export { IconButton } from './IconButton';
export { TextAreaField } from './TextAreaField';
export { useModalForm } from './useModalForm';
export { showToast, subscribeToasts, type ToastEvent, type ToastType } from './toast';
export { default as ToastContainer } from './ToastContainer';
export { readDecimal, amountOf, decimalPattern, numberProblem, type NumberRule } from './decimal';
export { DecimalInput, type DecimalInputProps } from './DecimalInput';
export { readDateText, dateFieldText, type DateReading } from './dateText';
export {
  toAmount,
  formatAmount,
  formatEuro,
  formatCurrency,
  formatEuros,
  formatEuroWhole,
  formatDisplayDate,
  shortDate,
  formatCommunicationDate,
  shortMonthName,
  weekdayName,
  dayAndMonthName,
  formatLocalDateTime,
} from './formats';
export { DateInput, type DateInputProps } from './DateInput';
export { writeClipboard } from './clipboard';
export { lazyWithRetry } from './lazyRetry';
export { WindowedGrid, type WindowedGridProps } from './WindowedGrid';
export { FIRST_CARDS } from './gridRows';
export { searchIndex, searchKeys, keysHold, searchAnswer, type SearchIndex } from './searchIndex';
export { useListSearch } from './useListSearch';
export { useWindowedRows, type WindowedRowsOptions } from './useWindowedRows';
