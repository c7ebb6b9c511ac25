import { fireEvent, render, screen } from '@testing-library/react';
import { Badge, Button, Card, Input, Modal, Select } from './index';

describe('kit', () => {
  it('Button never submits a form unless asked to', () => {
    const onSubmit = vi.fn((e: Event) => e.preventDefault());
    render(
      <form onSubmit={(e) => onSubmit(e.nativeEvent)}>
        <Button>Plain</Button>
        <Button type="submit">Send</Button>
      </form>,
    );
    fireEvent.click(screen.getByText('Plain'));
    expect(onSubmit).not.toHaveBeenCalled();
    fireEvent.click(screen.getByText('Send'));
    expect(onSubmit).toHaveBeenCalledTimes(1);
  });

  it.each([
    [<Badge color="pink">x</Badge>, 'kit-badge--gray'],
    [<Badge color="blue">x</Badge>, 'kit-badge--blue'],
    [<Card variant="violet">x</Card>, 'kit-card--default'],
    [<Card variant="green">x</Card>, 'kit-card--green'],
  ])('falls back to the neutral look for unknown colours and variants (%#)', (element, className) => {
    render(element);
    expect(screen.getByText('x').classList.contains(className)).toBe(true);
  });

  it('Modal closes on the backdrop and the close button, not on a click inside', () => {
    const onClose = vi.fn();
    const { rerender } = render(
      <Modal isOpen onClose={onClose} title="Título">
        <p>Contenido</p>
      </Modal>,
    );
    fireEvent.click(screen.getByText('Contenido'));
    expect(onClose).not.toHaveBeenCalled();
    const backdrop = screen.getByTestId('modal-backdrop');
    fireEvent.mouseDown(backdrop, { detail: 1 });
    fireEvent.click(backdrop);
    fireEvent.click(screen.getByLabelText('Cerrar'));
    expect(onClose).toHaveBeenCalledTimes(2);
    rerender(
      <Modal isOpen={false} onClose={onClose} title="Título">
        <p>Contenido</p>
      </Modal>,
    );
    expect(screen.queryByText('Contenido')).toBeNull();
  });

  it.each([
    ['a fresh press on the backdrop', 'backdrop', 1, 1],
    ['a press that began inside the card', 'card', 1, 0],
    ['the second press of a double click', 'backdrop', 2, 0],
  ])('Modal closes on a backdrop click after %s only when it began there', (_, pressed, detail, closes) => {
    const onClose = vi.fn();
    render(
      <Modal isOpen onClose={onClose} title="Título">
        <p>Contenido</p>
      </Modal>,
    );
    const backdrop = screen.getByTestId('modal-backdrop');
    fireEvent.mouseDown(pressed === 'backdrop' ? backdrop : screen.getByText('Contenido'), { detail });
    fireEvent.click(backdrop);
    expect(onClose).toHaveBeenCalledTimes(closes);
  });

  it('Modal with title-bar actions stays open on a backdrop click and shows no close button', () => {
    const onClose = vi.fn();
    render(
      <Modal
        isOpen
        onClose={onClose}
        title="Editor"
        closeOnBackdrop={false}
        actions={<Button>Guardar</Button>}
      >
        <p>Contenido</p>
      </Modal>,
    );
    const backdrop = screen.getByTestId('modal-backdrop');
    fireEvent.mouseDown(backdrop, { detail: 1 });
    fireEvent.click(backdrop);
    expect(onClose).not.toHaveBeenCalled();
    expect(screen.queryByLabelText('Cerrar')).toBeNull();
    expect(screen.getByText('Guardar')).toBeTruthy();
  });

  it('Modal is named by its title', () => {
    render(
      <Modal isOpen onClose={() => {}} title="Nuevo Cliente">
        <p>Contenido</p>
      </Modal>,
    );
    expect(screen.getByRole('dialog', { name: 'Nuevo Cliente' })).toBeTruthy();
  });

  it('labels its fields and passes attributes through', () => {
    const onChange = vi.fn();
    render(
      <>
        <Input label="Nombre" name="name" defaultValue="Ana" error="Obligatorio" />
        <Select
          label="IVA"
          value="10"
          onChange={onChange}
          options={[
            { value: '21', label: '21 %' },
            { value: '10', label: '10 %' },
          ]}
        />
      </>,
    );
    expect((screen.getByLabelText('Nombre') as HTMLInputElement).value).toBe('Ana');
    expect(screen.getByText('Obligatorio')).toBeTruthy();
    const select = screen.getByLabelText('IVA') as HTMLSelectElement;
    expect(select.value).toBe('10');
    fireEvent.change(select, { target: { value: '21' } });
    expect(onChange).toHaveBeenCalled();
  });
});
